#pragma once
// The strip at the bottom of the screen that the banner covers while one is shown, for the
// screens to stay clear of. The banner's display says when it shows and how tall it is, in the
// units of a canvas on the reference resolution (1080 x 1920, expanded to the screen).
namespace gulliver::BannerArea {

void Set(float referenceHeight);  // 0: no banner on screen
float Height();                   // in those units; 0 while none is shown
float Pixels();                   // the same in screen pixels, on the current screen

}  // namespace gulliver::BannerArea
