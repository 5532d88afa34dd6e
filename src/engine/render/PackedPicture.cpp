#include "engine/render/PackedPicture.h"

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <zstd.h>

#include "engine/core/Errors.h"
#include "engine/core/Jobs.h"
#include "engine/resources/Resources.h"

namespace loam {
namespace {

// The width and the height, two bytes each with the low one first. A Zstandard frame follows.
constexpr size_t HeaderSize = 4;
constexpr int RowsPerBand = 16;
// The reader needs a buffer of two to this power.
constexpr int WindowLog = 18;
constexpr int Effort = 9;
// Of the pictures that are read together. Each lane holds an unpacker's window, so they are few.
constexpr int BandsAhead = 3;
constexpr size_t MostLanes = 2;

size_t RowBytes(Vec2i size) {
    return size_t{4} * size.x;
}

}  // namespace

std::string PackedPicture::Pack(Picture picture) {
    for (auto pixel = picture.pixels.begin(); pixel != picture.pixels.end(); pixel += 4)
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * pixel[3] + 127) / 255);

    std::string file(HeaderSize + ZSTD_compressBound(picture.pixels.size()), '\0');
    for (int i = 0; i < 4; ++i) file[i] = static_cast<char>(picture.size[i / 2] >> i % 2 * 8);
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> packer(ZSTD_createCCtx(), ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(packer.get(), ZSTD_c_compressionLevel, Effort);
    ZSTD_CCtx_setParameter(packer.get(), ZSTD_c_windowLog, WindowLog);
    const size_t length = ZSTD_compress2(packer.get(), &file[HeaderSize], file.size() - HeaderSize,
                                         picture.pixels.data(), picture.pixels.size());
    if (ZSTD_isError(length)) throw std::runtime_error(ZSTD_getErrorName(length));
    return file.substr(0, HeaderSize + length);
}

PackedPicture::PackedPicture(std::string resource, Order order)
    : m_Resource(std::move(resource)), m_File(Resources::Read(m_Resource).value_or("")), m_Order(order) {
    if (m_File.size() <= HeaderSize) Fail();
    for (int i = 0; i < 4; ++i) m_Size[i / 2] |= static_cast<std::uint8_t>(m_File[i]) << i % 2 * 8;
    if (ZSTD_getFrameContentSize(&m_File[HeaderSize], m_File.size() - HeaderSize) != RowBytes(m_Size) * m_Size.y)
        Fail();
}

class PackedPicture::Unpacker {
public:
    explicit Unpacker(const PackedPicture& picture)
        : m_Picture(picture), m_In{picture.m_File.data(), picture.m_File.size(), HeaderSize} {}

    bool IsDone() const { return m_Row >= m_Picture.m_Size.y; }
    int Row() const { return m_Row; }
    size_t BandBytes() const { return RowBytes(m_Picture.m_Size) * RowsPerBand; }

    // Unpacks the next band into room for BandBytes, and gives its number of rows.
    int Next(std::uint8_t* band) {
        const int rows = std::min(RowsPerBand, m_Picture.m_Size.y - m_Row);
        ZSTD_outBuffer out{band, RowBytes(m_Picture.m_Size) * rows, 0};
        // One call either fills the band or uses up the file.
        if (ZSTD_isError(ZSTD_decompressStream(m_Reader.get(), &out, &m_In)) || out.pos < out.size) m_Picture.Fail();
        if (m_Picture.m_Order == Order::BlueFirst)
            for (size_t i = 0; i < out.size; i += 4) std::swap(band[i], band[i + 2]);
        m_Row += rows;
        return rows;
    }

private:
    const PackedPicture& m_Picture;
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> m_Reader{ZSTD_createDCtx(), ZSTD_freeDCtx};
    ZSTD_inBuffer m_In;
    int m_Row = 0;
};

void PackedPicture::ReadBands(const OnBand& onBand) const {
    Unpacker unpacker(*this);
    std::vector<std::uint8_t> band(unpacker.BandBytes());
    while (!unpacker.IsDone()) {
        const int row = unpacker.Row();
        onBand(row, unpacker.Next(band.data()), band.data());
    }
}

std::vector<std::exception_ptr> PackedPicture::ReadBandsTogether(std::span<const PackedPicture> pictures,
                                                                 const OnBandOf& onBand) {
    // A lane unpacks one picture after another, and takes the next only when the last band of the one before has been
    // handed over. A slot of its ring belongs to the lane until its band is counted as unpacked, and then to the
    // calling thread until it is counted as taken.
    struct Lane {
        // Band by band, small enough to fit in what the heap holds free.
        std::array<std::vector<std::uint8_t>, BandsAhead> ring;
        std::array<int, BandsAhead> firstRows{}, rows{};
        size_t picture = 0;
        int unpacked = 0, taken = 0;
        bool isFinished = false;

        std::uint8_t* Band(int band) { return ring[band % BandsAhead].data(); }
    };
    std::vector<std::exception_ptr> errors(pictures.size());
    std::vector<Lane> lanes(std::min(pictures.size(), MostLanes));
    std::mutex mutex;
    std::condition_variable hasRoom, hasBand;
    size_t nextPicture = 0;
    bool isStopped = false;

    // Runs on a worker; it throws nothing.
    const auto unpack = [&](Lane& lane) {
        std::unique_lock lock(mutex);
        while (nextPicture < pictures.size() && !isStopped) {
            lane.picture = nextPicture++;
            lane.unpacked = lane.taken = 0;
            lock.unlock();
            try {
                Unpacker unpacker(pictures[lane.picture]);
                for (std::vector<std::uint8_t>& band : lane.ring)
                    band.resize(std::max(band.size(), unpacker.BandBytes()));
                while (!unpacker.IsDone()) {
                    lock.lock();
                    hasRoom.wait(lock, [&] { return lane.unpacked - lane.taken < BandsAhead || isStopped; });
                    if (isStopped) return;
                    const int band = lane.unpacked;
                    lock.unlock();
                    lane.firstRows[band % BandsAhead] = unpacker.Row();
                    lane.rows[band % BandsAhead] = unpacker.Next(lane.Band(band));
                    const std::lock_guard counted(mutex);
                    ++lane.unpacked;
                    hasBand.notify_one();
                }
            } catch (...) {
                errors[lane.picture] = std::current_exception();
            }
            lock.lock();
            hasRoom.wait(lock, [&] { return lane.taken == lane.unpacked || isStopped; });
        }
        lane.isFinished = true;
        hasBand.notify_one();
    };
    ParallelJob job;
    job.Schedule(lanes.size(), 1, [&](size_t i) { unpack(lanes[i]); });

    try {
        std::unique_lock lock(mutex);
        for (size_t turn = 0;; ++turn) {
            // The lanes take turns, so that none waits with a full ring while another is handed over.
            Lane* ready = nullptr;
            for (size_t i = 0; i < lanes.size() && !ready; ++i)
                if (Lane& lane = lanes[(turn + i) % lanes.size()]; lane.unpacked > lane.taken) ready = &lane;
            if (!ready) {
                if (std::ranges::all_of(lanes, &Lane::isFinished)) break;
                hasBand.wait(lock);
                continue;
            }
            const int band = ready->taken;
            lock.unlock();
            onBand(ready->picture, ready->firstRows[band % BandsAhead], ready->rows[band % BandsAhead],
                   ready->Band(band));
            lock.lock();
            ++ready->taken;
            hasRoom.notify_all();
        }
    } catch (...) {
        {
            const std::lock_guard lock(mutex);
            isStopped = true;
        }
        hasRoom.notify_all();
        throw;
    }
    return errors;
}

Picture PackedPicture::ReadWhole() const {
    Picture picture{m_Size};
    ReadBands([&](int, int rows, const std::uint8_t* pixels) {
        picture.pixels.insert(picture.pixels.end(), pixels, pixels + RowBytes(m_Size) * rows);
    });
    return picture;
}

void PackedPicture::Fail() const {
    throw ContentError(m_Resource + " is missing or not a picture");
}

}  // namespace loam
