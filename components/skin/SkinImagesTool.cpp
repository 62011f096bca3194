// The build-time tool that draws the default skin's images into a skin folder.
#include "components/skin/SkinImages.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // Exactly one argument, the skin folder, is accepted; otherwise exit code 2, which keeps a
    // usage error apart from a failed write.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: halvex-skin-images <skin folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The && chain stops at the first image that fails, so the images after it are not drawn; any
    // failure gives exit code 1.
    const bool drawn = ZindelExt::DefaultSkin::DrawBackground(folder + "/background.png") &&
                       ZindelExt::DefaultSkin::DrawKnobStrip(folder + "/knob.png") &&
                       ZindelExt::DefaultSkin::DrawButtonStrip(folder + "/bypass.png") &&
                       ZindelExt::DefaultSkin::DrawMenuButton(folder + "/menu.png");
    if (!drawn)
    {
        std::fprintf(stderr, "halvex-skin-images: could not write the images into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
