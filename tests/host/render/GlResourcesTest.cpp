// Textures made from pictures: the right way up, and with a mipmap chain that matches what the
// driver's own glGenerateMipmap makes, for sizes that halve evenly and sizes that do not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "host/render/GlResources.h"
#include "host/render/Pixels.h"
#include "host/render/Window.h"

namespace grove {
namespace {

// A picture with detail at every scale: a gradient with a checker laid over it.
Pixels Picture(int w, int h) {
    // Four bytes a pixel, with row 0 as the top of the picture.
    Pixels p{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            const bool check = ((x / 3) + (y / 2)) % 2 == 0;
            // The ramp reaches 255 in the last column. Taking at least 1 as the divisor keeps a
            // picture one pixel wide, such as 1x9, from dividing by zero; its red is then 0.
            px[0] = std::uint8_t(x * 255 / std::max(1, w - 1));
            px[1] = std::uint8_t(y * 255 / std::max(1, h - 1));
            px[2] = check ? 230 : 20;
            // Alpha varies too, from 100 to 199 off the checks, so the comparison also covers how
            // the mipmaps average alpha.
            px[3] = std::uint8_t(check ? 255 : 100 + (x * 7 + y * 13) % 100);
        }
    return p;
}

// Reads one mipmap level back as RGBA bytes and leaves the texture bound. The size is asked for
// first because the buffer is allocated from it; the caller gets it through w and h.
std::vector<std::uint8_t> Level(GLuint texture, int level, int& w, int& h) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

TEST(GlResources, TexturesAreUprightWithTheMipmapsGlWouldMake) {
    // Has to be set before the window opens. The final 0 keeps a driver already chosen in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    auto window = Window::Open({"test", 64, 64, false, true, false}, &why);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 here: " << why;
    // 64x32 halves evenly until one side is 1, while 7x5 goes to 3x2 and then 1x1, so odd sides
    // get rounded down on the way.
    for (auto [w, h] : {std::pair{64, 32}, {40, 12}, {7, 5}, {1, 9}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Pixels picture = Picture(w, h);
        const GLuint ours = GlTextureCache::Make(picture);
        GLuint theirs = 0;
        glGenTextures(1, &theirs);
        glBindTexture(GL_TEXTURE_2D, theirs);
        std::vector<std::uint8_t> flipped(picture.rgba.size());
        for (int y = 0; y < h; ++y)
            std::copy_n(&picture.rgba[std::size_t(y) * std::size_t(w) * 4], std::size_t(w) * 4,
                        &flipped[std::size_t(h - 1 - y) * std::size_t(w) * 4]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);

        int lw = 0, lh = 0;
        EXPECT_EQ(Level(ours, 0, lw, lh), flipped) << "level 0 is the picture with its top row last, as GL counts rows";
        // lw and lh hold level 0's size from the call above, and each pass replaces them with the
        // size of the level just read, so the loop ends once 1x1 has been compared.
        for (int level = 1; lw > 1 || lh > 1; ++level) {
            int tw = 0, th = 0;
            const std::vector<std::uint8_t> a = Level(ours, level, lw, lh), b = Level(theirs, level, tw, th);
            // Equal sizes are required before the bytes are compared, since the loop below indexes
            // b by a's length.
            ASSERT_EQ(lw, tw);
            ASSERT_EQ(lh, th);
            int worst = 0;
            for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
            EXPECT_LE(worst, 2) << "level " << level;
        }
        glDeleteTextures(1, &theirs);
        glDeleteTextures(1, &ours);
    }
}

}  // namespace
}  // namespace grove
