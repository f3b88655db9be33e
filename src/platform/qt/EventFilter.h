#pragma once

// An event filter given as a function, for a widget that needs a few events of another handled
// its own way without a class of its own.

#include <QObject>

#include <functional>
#include <utility>

class QEvent;

namespace platform {

class FiltroEventi final : public QObject {
public:
    // What `filtra` answers for an event of a watched object is the filter's answer: true stops
    // the event there.
    using Filtra = std::function<bool(QObject* watched, QEvent* event)>;

    FiltroEventi(Filtra filtra, QObject* parent) : QObject(parent), filtra_(std::move(filtra)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return filtra_(watched, event); }

private:
    Filtra filtra_;
};

}  // namespace platform
