// The files of a small cruise that the end-to-end tests start on.
#pragma once

namespace testsupport {

// The labelled layout, cruise p131903, plot range 0 to 30 degrees.
inline constexpr const char* kCruiseControl =
    "Ship Name =Roger Revelle\r\n"
    "Cruise Name =p131903\r\n"
    "Operator Name =mk\r\n"
    "Max Plot  Temp =30.0\r\n"
    "Min Plot Temp =0.0\r\n";

}  // namespace testsupport
