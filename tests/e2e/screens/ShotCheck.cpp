// Looks at a screenshot of the real game with the state dump taken at the same moment and checks
// what a player must see there: a picture (not blank, not one colour), every button that a finger
// can reach standing out from what surrounds it, and the screen's own parts: the play buttons on
// a level, the items of the grid, the three buttons of the completion window.
//
//     grove_shot_check level|grid|complete SHOT.png DUMP.json
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // Mean colour (0..1) of pixels in [x0, x1) x [y0, y1), rows from the top; false when empty.
    bool Mean(int x0, int y0, int x1, int y1, float out[3], const std::vector<char>* skip = nullptr) const {
        double sum[3] = {0, 0, 0};
        long n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                if (skip && (*skip)[std::size_t(y) * std::size_t(w) + std::size_t(x)]) continue;
                for (int k = 0; k < 3; ++k) sum[k] += px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + std::size_t(k)];
                ++n;
            }
        if (!n) return false;
        for (int k = 0; k < 3; ++k) out[k] = float(sum[k] / double(n) / 255.0);
        return true;
    }
};

int failures = 0;
void Fail(const std::string& what) {
    std::fprintf(stderr, "shot check: %s\n", what.c_str());
    ++failures;
}

// Not blank and not one colour: many colours, and a good share of the picture away from the
// commonest one.
void CheckPicture(const Image& img) {
    std::map<int, long> counts;
    for (std::size_t i = 0; i < img.px.size(); i += 4)
        ++counts[(img.px[i] >> 3) << 10 | (img.px[i + 1] >> 3) << 5 | (img.px[i + 2] >> 3)];
    long most = 0;
    for (auto& [c, n] : counts) most = std::max(most, n);
    const double share = 1.0 - double(most) / (double(img.w) * double(img.h));
    if (counts.size() < 64) Fail("only " + std::to_string(counts.size()) + " colours: the picture is nearly flat");
    if (share < 0.3) Fail("the commonest colour covers " + std::to_string(int((1 - share) * 100)) + "% of the picture");
}

struct Box {
    std::string path;
    int x0, y0, x1, y1;  // image pixels, rows from the top
};

// A button stands out when its middle differs in colour from a ring just outside it. Where other
// buttons touch the ring (a grid's neighbours), their pixels are left out of it.
bool StandsOut(const Image& img, const Box& b, const std::vector<Box>& all, float& difference) {
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    float inside[3], around[3];
    if (!img.Mean(b.x0 + w / 5, b.y0 + h / 5, b.x1 - w / 5, b.y1 - h / 5, inside)) return false;
    std::vector<char> skip(std::size_t(img.w) * std::size_t(img.h), 0);
    for (const Box& o : all)
        for (int y = std::max(0, o.y0); y < std::min(img.h, o.y1); ++y)
            for (int x = std::max(0, o.x0); x < std::min(img.w, o.x1); ++x) skip[std::size_t(y) * std::size_t(img.w) + std::size_t(x)] = 1;
    const int m = std::max(4, std::min(w, h) / 4);
    if (!img.Mean(b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m, around, &skip)) return false;
    difference = std::sqrt((inside[0] - around[0]) * (inside[0] - around[0]) + (inside[1] - around[1]) * (inside[1] - around[1]) +
                           (inside[2] - around[2]) * (inside[2] - around[2]));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: grove_shot_check level|grid|complete SHOT.png DUMP.json\n");
        return 2;
    }
    const std::string role = argv[1];
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(argv[2], &img.w, &img.h, &channels, 4);
    if (!data) {
        std::fprintf(stderr, "shot check: %s is not a picture\n", argv[2]);
        return 1;
    }
    img.px.assign(data, data + std::size_t(img.w) * std::size_t(img.h) * 4);
    stbi_image_free(data);
    std::ifstream in(argv[3]);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.contains("buttons")) {
        std::fprintf(stderr, "shot check: %s holds no state dump with buttons\n", argv[3]);
        return 1;
    }

    CheckPicture(img);
    std::vector<Box> boxes;
    for (auto& [path, b] : dump["buttons"].items()) {
        if (!b.value("reachable", false) || !b.contains("rect")) continue;
        const auto& r = b["rect"];
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        boxes.push_back({path, int(x), int(float(img.h) - (y + h)), int(x + w), int(float(img.h) - y)});
    }
    int playButtons = 0, gridItems = 0, windowButtons = 0;
    for (const Box& b : boxes) {
        float difference = 0;
        if (!StandsOut(img, b, boxes, difference)) {
            Fail(b.path + ": its rectangle is off the picture");
            continue;
        }
        if (difference < 0.1f) Fail(b.path + ": looks like its surroundings (colour difference " + std::to_string(difference) + ")");
        playButtons += b.path.find("/Interface/Button") != std::string::npos;
        gridItems += b.path.find("ScrollView/Content/") != std::string::npos;
        windowButtons += b.path.find("WindowCompletePuzzle") != std::string::npos;
    }
    if (role == "level" && playButtons < 3) Fail("a level shows " + std::to_string(playButtons) + " play buttons (Home, Sound, Restart and, off hints, Help)");
    if (role == "grid" && gridItems < 6) Fail("the grid shows " + std::to_string(gridItems) + " items that can be pressed");
    if (role == "complete" && windowButtons < 3) Fail("the completion window shows " + std::to_string(windowButtons) + " of its 3 buttons");
    if (role != "level" && role != "grid" && role != "complete") Fail("unknown screen '" + role + "'");
    if (!failures) std::printf("shot check: %s looks right (%zu buttons stand out)\n", argv[2], boxes.size());
    return failures ? 1 : 0;
}
