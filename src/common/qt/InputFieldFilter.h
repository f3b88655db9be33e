#pragma once

// Applies the input-field rules to the text boxes of one window: the key filter on key presses,
// the plain number and whole selection on entry, the check on leaving (beep and focus kept
// when it fails). Works on QLineEdit, QTextEdit and QPlainTextEdit; a box's TagCampo is its
// dynamic property "Tag", read at every event, so a window may change it (a grid editor moved
// to another column). In a one-line box every way text comes in goes through the same filter:
// keys, Ctrl+V and Shift+Insert, the context menu's paste, the middle button, a drop and an
// input method.

#include "common/InputField.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

class InputFieldFilter : public QObject {
    Q_OBJECT

public:
    explicit InputFieldFilter(QObject* parent = nullptr);

    void attach(QWidget* box, const RegoleCampo& regole);
    void detach(QWidget* box);

    static QString tag(const QWidget* box);
    static void setTag(QWidget* box, const QString& tag);
    static QString testo(const QWidget* box);
    static void impostaTesto(QWidget* box, const QString& testo);
    // The most characters typing and pasting may bring a box to, where the box itself holds a
    // longer text (a grid editor opened over a longer cell); 0 leaves the box's own limit.
    static void setLunghezzaMassima(QWidget* box, int massimo);

    // The box's text when it last got the focus.
    QString valorePrecedente(const QWidget* box) const;

signals:
    // An accepted key, or a valid box left with a changed text: Modificato = 1, BtApplica on.
    void modificato(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Stato {
        RegoleCampo regole;
        QString precedente;
        bool inAltraFinestra = false;
    };
    bool tasto(QWidget* box, Stato& stato, class QKeyEvent* e);
    bool composto(QWidget* box, Stato& stato, class QInputMethodEvent* e);
    void incolla(class QLineEdit* box, const QString& testo);
    void menuContestuale(class QLineEdit* box, const class QContextMenuEvent* e);
    bool rilascio(class QLineEdit* box, class QDropEvent* e);
    void entra(QWidget* box, Stato& stato);
    void esci(QWidget* box, Stato& stato);

    QHash<QObject*, Stato> caselle_;
};
