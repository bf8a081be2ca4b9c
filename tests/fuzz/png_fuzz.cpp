// The PNG decoder on any bytes: an image or an error, and an image holds exactly its
// width × height RGBA pixels.
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "graphics/png.hpp"

using namespace quillmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = graphics::decode_png({data, size});
    if (const auto* image = std::get_if<graphics::PngImage>(&result)) {
        if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4) std::abort();
    } else if (std::get<std::string>(result).empty()) {
        std::abort();
    }
    return 0;
}
