// The art maker: rasterises the interface pictures drawn as SVG (tools/art/svg), paints the
// surface textures, builds the meshes (trees frame by frame, the level's props, the backdrop) and
// writes the tree templates that name them. Everything comes from code and fixed seeds, so that
// a run writes the same bytes every time.
//
//     grove_art ASSETS_DIR          writes into ASSETS_DIR (sprites/, textures/, meshes/, templates/trees/)
//     grove_art --check ASSETS_DIR  makes everything afresh and reports files that differ
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "Curtain.h"
#include "Props.h"
#include "Raster.h"
#include "Svg.h"
#include "Textures.h"
#include "Trees.h"

namespace fs = std::filesystem;

namespace {

struct SpriteEntry {
    // Names both the SVG that is read and the PNG that is written, without the extension.
    const char* name;
    int width, height;
};
// Pixel sizes: about what they cover on the reference 1080 x 1920 screen, so that they are drawn
// near 1:1 on a full HD phone and scaled down (with mipmaps) on smaller windows.
constexpr SpriteEntry kSprites[] = {
    {"button_home", 256, 256},   {"button_restart", 256, 256}, {"button_next", 256, 256},  {"button_help", 256, 256},
    {"button_sound_on", 256, 256}, {"button_sound_off", 256, 256}, {"leaf_on", 128, 128}, {"leaf_off", 128, 128},
    {"lock", 128, 128},          {"help_highlight", 256, 256}, {"panel", 512, 512},        {"window_backdrop", 128, 128},
    {"level_tile", 256, 256},    {"level_tile_locked", 256, 256}, {"coming_soon", 1024, 288}, {"hand", 256, 256},
    {"tap_ring", 256, 256},      {"wrong_mark", 128, 128},     {"branch", 1024, 384},      {"logo", 1024, 512},
    {"icon", 256, 256},          {"start_cover", 512, 512},    {"levels_banner", 1024, 488},
};

using Files = std::map<std::string, std::string>;  // relative path -> bytes

// A file that cannot be opened gives an empty string. MakeAll reports that as unreadable, and the
// check in main sees it as a difference.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string PngBytes(const art::Picture& picture) {
    std::string out;
    const auto rgba = picture.Bytes();
    // The encoder hands its output to the callback, which appends to `out`, so the picture never
    // touches the disk here. Pixels are four bytes each and rows follow one another without
    // padding.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), std::size_t(size)); },
        &out, picture.width(), picture.height(), 4, rgba.data(), picture.width() * 4);
    return out;
}

// Pads to two digits, 5 giving "05", so that names sort in frame order up to 99. The mesh files
// and the template both take their numbers from here and so agree.
std::string Two(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

// Writes the JSON by hand, without escaping, so a species name must hold no quotes or backslashes.
// Each frame becomes a child F00, F01 and so on, in playing order, with its wood and leaves below
// it. `frames` counts growth and sway together, 12 + 8 = 20, and WindCount says how many of them
// at the end are sway.
std::string TreeTemplate(const std::string& species, int frames) {
    std::string s = "{\n  \"name\": \"Tree_" + species + "\",\n  \"components\": [{\"type\": \"TreeSequence\", \"TimeFrame\": 0.07, \"WindCount\": " +
                    std::to_string(art::kSwayFrames) + ", \"WoodMaterial\": \"materials/trees/" + species +
                    "_wood.json\", \"LeafMaterial\": \"materials/trees/" + species + "_leaves.json\"}],\n  \"children\": [\n";
    for (int i = 0; i < frames; ++i) {
        // Must stay the same folder and file names that MakeAll uses for the meshes, or the
        // template points at nothing.
        const std::string dir = "meshes/trees/" + species + "/";
        s += "    {\"name\": \"F" + Two(i) + "\", \"children\": [\n";
        s += "      {\"name\": \"Wood\", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"" + dir + "wood_" + Two(i) +
             ".json\", \"material\": \"materials/trees/" + species + "_wood.json\"}]},\n";
        s += "      {\"name\": \"Leaves\", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"" + dir + "leaves_" + Two(i) +
             ".json\", \"material\": \"materials/trees/" + species + "_leaves.json\"}]}]}";
        // JSON allows no comma after the last element.
        s += i + 1 < frames ? ",\n" : "\n";
    }
    s += "  ]\n}\n";
    return s;
}

// Makes every file in memory before main writes or compares one. A drawing that fails therefore
// ends the run with the assets folder untouched.
bool MakeAll(Files& files) {
    for (const SpriteEntry& sprite : kSprites) {
        const std::string text = ReadFile(fs::path(GROVE_ART_SVG_DIR) / (std::string(sprite.name) + ".svg"));
        art::Picture picture(sprite.width, sprite.height);
        std::string why;
        // An empty SVG is reported as unreadable too, since ReadFile does not tell the two apart.
        if (text.empty() || !art::DrawSvg(text, picture, why)) {
            std::fprintf(stderr, "grove_art: svg/%s.svg: %s\n", sprite.name, text.empty() ? "cannot be read" : why.c_str());
            return false;
        }
        files["sprites/" + std::string(sprite.name) + ".png"] = PngBytes(picture);
    }
    for (const art::DrawnSprite& sprite : art::CurtainSprites()) {
        art::Picture picture(sprite.width, sprite.height);
        std::string why;
        if (!art::DrawSvg(sprite.svg, picture, why)) {
            std::fprintf(stderr, "grove_art: %s: %s\n", sprite.name.c_str(), why.c_str());
            return false;
        }
        // These share the sprites/ folder with the table above; a name used in both would replace
        // the earlier picture.
        files["sprites/" + sprite.name + ".png"] = PngBytes(picture);
    }
    for (const auto& [name, picture] : art::Textures()) files["textures/" + name] = PngBytes(picture);
    for (const auto& [name, mesh] : art::Props()) files["meshes/" + name] = mesh.Json();
    // The species name is used as folder name, template name and part of the material paths, so
    // renaming a species moves all of them.
    for (const art::Species& species : art::TreeSpecies()) {
        const auto frames = art::GrowTree(species);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::string dir = "meshes/trees/" + species.name + "/";
            files[dir + "wood_" + Two(int(i)) + ".json"] = frames[i].wood.Json();
            files[dir + "leaves_" + Two(int(i)) + ".json"] = frames[i].leaves.Json();
        }
        files["templates/trees/" + species.name + ".json"] = TreeTemplate(species.name, int(frames.size()));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The flag is recognised only in first place, with the folder after it.
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: grove_art ASSETS_DIR | grove_art --check ASSETS_DIR\n");
        return 2;
    }
    // The folder is the last argument in both forms.
    const fs::path root = argv[argc - 1];
    Files files;
    // Exit codes: 0 when files are written or match, 1 when a drawing fails or a file differs, 2
    // for wrong usage.
    if (!MakeAll(files)) return 1;
    int differ = 0;
    // The map is sorted by path, so differences are listed in the same order each time. Files on
    // disk that the tool does not make are not looked at.
    for (const auto& [path, bytes] : files) {
        const fs::path file = root / path;
        if (check) {
            // A missing file reads as empty and so counts as different.
            if (ReadFile(file) != bytes) {
                std::fprintf(stderr, "grove_art: %s differs from what the tool makes now (run grove_art %s)\n", path.c_str(),
                             root.c_str());
                ++differ;
            }
            continue;
        }
        fs::create_directories(file.parent_path());
        // Binary mode keeps the bytes as made. The stream is a temporary, so the file is flushed
        // and closed at the end of this statement.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::printf("grove_art: %zu files %s\n", files.size(), check ? (differ ? "checked, some differ" : "match") : "written");
    return differ ? 1 : 0;
}
