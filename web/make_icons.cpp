// Draws the page's icons with the game's own icon code at build time, run by node:
// make_icons FOLDER writes FOLDER/icon-192.png and FOLDER/icon-512.png.
#include <stb_image_write.h>

#include <cstdio>
#include <string>

#include "game/scenes/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    for (const int size : {192, 512}) {
        const std::string file = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        const auto pixels = Alleycraft::drawAppIcon(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
