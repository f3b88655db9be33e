#pragma once

// The splash window frmSplash: modal over the main window at start-up, without caption or title
// bar, in the middle of the screen; it closes itself after five seconds or on Esc.

#include <QDialog>

class QLabel;
class QTimer;

class frmSplash final : public QDialog {
    Q_OBJECT

public:
    static constexpr int IntervalloTimer = 5000;

    explicit frmSplash(QWidget* parent = nullptr);

    void Form_Load();
    void Form_KeyPress(int keyAscii);
    void Timer1_Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void centra();

    QLabel* lblCompanyProduct_ = nullptr;
    QLabel* lblProductName_ = nullptr;
    QLabel* lblPlatform_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblCopyright_ = nullptr;
    QLabel* lblWarning_ = nullptr;
    QTimer* timer1_ = nullptr;
};
