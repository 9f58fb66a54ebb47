#pragma once

#include <QString>

// The user agent of every request: the product name, "/", the program version
// and, in brackets, the system's name, bit width and build, as in
// "Lumenstack/1.0.0 (Windows 11; 64-bit; Build 22000)".
QString BuildUserAgent();
