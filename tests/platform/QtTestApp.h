#pragma once
#include "platform/CommandFailure.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace orvex::test {

/// The application object every widget test needs; made on first use, once per test program.
inline QApplication& qtApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "orvex_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new platform::Application(argc, argv);
    return *app;
}

/// Deletes the objects whose deletion was deferred (unloaded windows).
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace orvex::test
