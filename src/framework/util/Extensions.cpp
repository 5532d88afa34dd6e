/*
 * Wraps text in colour tags, keeps it from breaking at spaces, and divides vectors with a guard
 * against zero.
 */
#include "framework/util/Extensions.h"

#include <fmt/core.h>

#include "engine/core/Strings.h"

namespace loam {

std::string ToColor(std::string_view text, std::string_view rrggbb) {
    return fmt::format("<color=#{}>{}</color>", rrggbb, text);
}

std::string ToColor(std::string_view text, const Color& color) {
    // Clamping keeps each channel to two hex digits: 0.5 gives 127.5, rounded to 128 and written
    // as 80, while an unclamped 2 would come out as 1FE.
    const auto byte = [](float channel) { return std::lround(Clamp01(channel) * 255); };
    return ToColor(text, fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b)));
}

std::string ToNoBreak(std::string text) {
    return ReplaceAll(std::move(text), " ", "\u00A0");
}

Vec3 Divide(const Vec3& a, const Vec3& b) {
    const auto divide = [](float x, float y) { return y == 0 ? 0 : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

}  // namespace loam
