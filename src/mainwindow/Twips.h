#pragma once

// Window sizes are designed in twips: 1440 to the inch, so 15 to a pixel at 96
// dots per inch. Qt scales logical pixels for denser screens itself.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }
