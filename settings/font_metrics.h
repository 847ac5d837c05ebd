#pragma once

// The two font height rules of the list font, in pixels (negative: the height
// of the characters without the internal leading, as the platform takes it).

// Height of the font the lists and the summary box are drawn with:
// (pixelsPerInch * sizeTenths) / -720, truncated toward zero.
int FontHeightForCreation(int pixelsPerInch, int sizeTenths);

// Height offered to the font chooser: -MulDiv(sizeTenths / 10, pixelsPerInch, 72),
// whole points only, the division rounded to nearest with halves away from zero.
// Where the division does not fit in an int, MulDiv gives -1, so this gives 1.
int FontHeightForChooser(int pixelsPerInch, int sizeTenths);

// The size the lists and the summary box are drawn at, in tenths of a point:
// a size outside 6 to 72 points (only a damaged or hand-edited settings file
// holds one) is drawn at the nearest of the two, so that the text stays
// readable. The stored size itself is not changed by this.
constexpr int kSmallestDisplaySizeTenths = 60;
constexpr int kLargestDisplaySizeTenths = 720;
int DisplaySizeTenths(int sizeTenths);
