#pragma once

// The main window Main: the MDI frame with the File menu, the toolbar, the status bar, the hidden
// right-click menu and the common dialog of the whole run.

#include "common/WindowServices.h"
#include "shell/JobFiles.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

class Main final : public QMainWindow, public MainServices, public JobFrame {
    Q_OBJECT

public:
    static constexpr int NumeroVociFile = 19;
    static constexpr int PrimaVoceRecente = 13;
    static constexpr int UltimaVoceRecente = 16;
    static constexpr int SeparatoreRecenti = 12;

    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // The start-up sequence; returns when the splash has closed.
    void MDIForm_Load();
    // Saves the recent list; runs when the window closes.
    void MDIForm_Unload();
    void Toolbar1_ButtonClick(const QString& key);
    void VoceFile_Click(int16_t index);
    void Splash();

    void ApriLavoro();
    void LeggiRecent(int16_t index);

    QAction* VoceFile(int index) const { return voceFile_[static_cast<size_t>(index)]; }
    QAction* DxMouse(int index) const { return dxMouse_[static_cast<size_t>(index)]; }
    QMenu* MnuDxMouse() const { return mnuDxMouse_; }
    QMdiArea* mdiArea() const { return mdi_; }
    // Panels 1 to 3 of Stato.
    QLabel* pannello(int n) const { return pannelli_[static_cast<size_t>(n - 1)]; }

    // MainServices
    void setStatusText(const QString& text) override;
    QString statusText() const override;
    void setBusyPointer(bool busy) override;
    void setWindowBusyPointer(QObject* window, bool busy) override;
    void setMenuItem(int index, const QString& caption, bool visible, bool enabled) override;
    void popupMenu() override;
    void popupMenuAt(const QPoint& globalPos) override;

    // JobFrame
    void setJobPanel(const QString& text) override;
    QString jobPanel() const override;
    void setCaption(const QString& caption) override;
    QString caption() const override;
    bool hasChildWindows() const override;
    QString itemCaption(int16_t index) const override;
    void AggiornaRecent() override;
    platform::FileDialogRequest& CMD1() override { return cmd1_; }

    QMenu* createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void LeggiRecentIni();
    void ImpostaStampante();

    QMdiArea* mdi_ = nullptr;
    QMenu* menuFile_ = nullptr;
    QMenu* mnuDxMouse_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
    QStatusBar* stato_ = nullptr;
    std::array<QAction*, NumeroVociFile> voceFile_{};
    std::array<QAction*, NumeroVociMenuDx> dxMouse_{};
    std::array<QLabel*, 3> pannelli_{};
    platform::FileDialogRequest cmd1_;
};

// The program's version as major.minor.revision.
QString VersioneProgramma();
