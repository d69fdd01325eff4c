// Fixed texts of the start-up: the notices of the start screen and the
// messages of the entry checks.
#pragma once

#include <QString>

namespace shell {

QString noticeGerman();
QString noticeEnglish();

// Entry check: the screen is narrower than 1024 pixels (both languages).
QString screenTooNarrowMessage();
// Start screen check: colour depth below 24 bits.
QString colourDepthMessage(bool english);

} // namespace shell
