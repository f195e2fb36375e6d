/*
 * Builds a colour value from red, green and blue components.
 */
#include "media/mcl.h"

namespace mtv {

ColourValue MclRGB(int red, int green, int blue) { return rgbColour(red, green, blue); }

}  // namespace mtv
