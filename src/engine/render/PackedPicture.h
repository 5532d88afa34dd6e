// The file format of atlas pages: pixels as the card takes them, premultiplied and bottom row first, behind a
// compression that unpacks several times faster than PNG. A page can be read a band at a time, never whole in memory.
// They are stored red first, and can be read blue first for a card that takes that order.
#pragma once

#include <exception>
#include <functional>
#include <span>

#include "engine/render/Picture.h"

namespace loam {

class PackedPicture {
public:
    using OnBand = std::function<void(int firstRow, int rows, const std::uint8_t* pixels)>;
    using OnBandOf = std::function<void(size_t picture, int firstRow, int rows, const std::uint8_t* pixels)>;

    // The file for a picture with straight alpha.
    static std::string Pack(Picture picture);

    enum class Order { RedFirst, BlueFirst };

    // This and the reads throw ContentError for a resource that is missing or damaged.
    explicit PackedPicture(std::string resource, Order order = Order::RedFirst);

    Vec2i Size() const { return m_Size; }
    void ReadBands(const OnBand& onBand) const;
    Picture ReadWhole() const;
    // Unpacks the pictures side by side on threads of their own, and hands their bands over on the calling thread: the
    // bands of each picture in order, those of different pictures mixed. Only a few bands of each are held at once.
    // Gives for each picture the error that ReadBands would have thrown, or null; the others are read to the end.
    static std::vector<std::exception_ptr> ReadBandsTogether(std::span<const PackedPicture> pictures,
                                                             const OnBandOf& onBand);

private:
    class Unpacker;

    [[noreturn]] void Fail() const;

    std::string m_Resource, m_File;
    Vec2i m_Size{0};
    Order m_Order;
};

}  // namespace loam
