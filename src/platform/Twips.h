#pragma once

// Windows and pages are laid out in twips (1/1440 inch); widgets take device pixels at the
// screen's logical resolution.

namespace platform {

constexpr int TwipsPerInch = 1440;

// The primary screen's logical resolution; 96 dots per inch when there is no screen.
double LogicalDpiX();
double LogicalDpiY();

// Twips per device pixel across and down, at the logical resolution.
double TwipsPerPixelX();
double TwipsPerPixelY();

// Rounded to the nearest pixel or twip.
int TwipsToPixels(int twips, double dpi);
int PixelsToTwips(int pixels, double dpi);
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

}  // namespace platform
