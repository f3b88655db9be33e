#pragma once

// The application object: the Italian locale and Qt's own texts (file and printer dialogs,
// standard buttons) in Italian whatever the environment, the program's icon on every window, and
// the last-resort catch: an error that no handler trapped is shown in the error box, and the
// program goes on.

#include <QApplication>

#include <functional>

class ZenfaApplication final : public QApplication {
    Q_OBJECT

public:
    ZenfaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers `event` through `deliver`; an exception it raises goes to the error box.
bool ConsegnaConTrappola(const std::function<bool()>& deliver);
