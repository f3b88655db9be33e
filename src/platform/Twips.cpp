/*
 * Converts between twips and device pixels at the primary screen's logical resolution. The X and Y
 * functions read the resolution afresh at each call and nothing is cached, so results follow a
 * change of screen; the two with a `dpi` argument leave the choice to the caller.
 */
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QVariant>

#include <cmath>

namespace platform {
namespace {

constexpr double DefaultDpi = 96.0;

// This library links Qt Core only, so the screen is reached through the properties that
// QGuiApplication and QScreen publish.
double screenDpi(const char* property) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return DefaultDpi;
    auto* screen = app->property("primaryScreen").value<QObject*>();
    if (!screen) return DefaultDpi;
    const double dpi = screen->property(property).toDouble();
    // A missing property reads as 0 and also gives 96, so the callers never divide by zero.
    return dpi > 0 ? dpi : DefaultDpi;
}

}  // namespace

double LogicalDpiX() {
    return screenDpi("logicalDotsPerInchX");
}
double LogicalDpiY() {
    return screenDpi("logicalDotsPerInchY");
}

double TwipsPerPixelX() {
    return TwipsPerInch / LogicalDpiX();
}
double TwipsPerPixelY() {
    return TwipsPerInch / LogicalDpiY();
}

// At 96 dpi a pixel is 15 twips: 100 twips give 6.67, rounded to 7, and 7 pixels give back 105, so
// a round trip need not return the starting value.
int TwipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

int PixelsToTwips(int pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * TwipsPerInch / dpi));
}

int TwipsToPixelsX(int twips) {
    return TwipsToPixels(twips, LogicalDpiX());
}
int TwipsToPixelsY(int twips) {
    return TwipsToPixels(twips, LogicalDpiY());
}
int PixelsToTwipsX(int pixels) {
    return PixelsToTwips(pixels, LogicalDpiX());
}
int PixelsToTwipsY(int pixels) {
    return PixelsToTwips(pixels, LogicalDpiY());
}

}  // namespace platform
