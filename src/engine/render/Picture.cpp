#include "engine/render/Picture.h"

#include <memory>

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Errors.h"

namespace loam {

Picture Picture::FromPng(std::string_view bytes, std::string_view name) {
    Picture picture;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &picture.size.x, &picture.size.y, nullptr, 4),
        stbi_image_free);
    if (!decoded) throw ContentError(fmt::format("{} is missing or not a picture", name));
    const size_t stride = static_cast<size_t>(picture.size.x) * 4;
    picture.pixels.reserve(stride * picture.size.y);
    for (size_t row = picture.size.y; row > 0; --row)
        picture.pixels.insert(picture.pixels.end(), decoded.get() + (row - 1) * stride, decoded.get() + row * stride);
    return picture;
}

std::string Picture::ToPng() const {
    std::string png;
    const auto append = [](void* to, void* bytes, int count) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), count);
    };
    const int stride = size.x * 4;
    if (pixels.empty() ||
        !stbi_write_png_to_func(append, &png, size.x, size.y, 4, &pixels[pixels.size() - stride], -stride))
        throw std::runtime_error("cannot encode the picture");
    return png;
}

Color Picture::At(Vec2i point) const {
    if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y)
        throw std::out_of_range("the point lies outside the picture");
    const std::uint8_t* pixel = &pixels[(static_cast<size_t>(point.y) * size.x + point.x) * 4];
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

}  // namespace loam
