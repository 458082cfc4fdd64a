// Typed record files: the options, saved-game and statistics files are
// fixed-size binary records of little-endian fields at explicit offsets.
// Fields are read and written one by one (never a memcpy of a C++ struct),
// and files are written to a temporary name and renamed, so a crash never
// leaves half a file behind.
//
// Every write gives a WriteResult, which must not be dropped (the build
// refuses an unused one): a game speaks a failure through the shell's
// reported routines (Shell::ReportWrite, SaveOptionsReported) or checks it
// and says what went wrong in its own words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// Whether a file was written. It converts from bool, and back only where a
// truth value is asked for (if, !, &&), so a routine that hands a write's
// outcome on has to say WriteResult too.
class [[nodiscard]] WriteResult {
public:
    WriteResult(bool written) : written_(written) {}
    explicit operator bool() const { return written_; }
    bool written() const { return written_; }

private:
    bool written_;
};

class RecordBuffer {
public:
    RecordBuffer() = default;
    explicit RecordBuffer(std::size_t size);
    explicit RecordBuffer(std::vector<std::uint8_t> bytes);

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

    bool getBool(std::size_t off) const { return bytes_.at(off) != 0; }
    void setBool(std::size_t off, bool v) { bytes_.at(off) = v ? 1 : 0; }

    std::uint8_t getByte(std::size_t off) const { return bytes_.at(off); }
    void setByte(std::size_t off, std::uint8_t v) { bytes_.at(off) = v; }

    std::int8_t getShortInt(std::size_t off) const { return static_cast<std::int8_t>(bytes_.at(off)); }
    void setShortInt(std::size_t off, std::int8_t v) { bytes_.at(off) = static_cast<std::uint8_t>(v); }

    std::uint16_t getWord(std::size_t off) const;
    void setWord(std::size_t off, std::uint16_t v);

    std::int16_t getSmallInt(std::size_t off) const { return static_cast<std::int16_t>(getWord(off)); }
    void setSmallInt(std::size_t off, std::int16_t v) { setWord(off, static_cast<std::uint16_t>(v)); }

    std::uint32_t getCardinal(std::size_t off) const;
    void setCardinal(std::size_t off, std::uint32_t v);

    std::int32_t getInteger(std::size_t off) const { return static_cast<std::int32_t>(getCardinal(off)); }
    void setInteger(std::size_t off, std::int32_t v) { setCardinal(off, static_cast<std::uint32_t>(v)); }

    std::int64_t getInt64(std::size_t off) const;
    void setInt64(std::size_t off, std::int64_t v);

    double getDouble(std::size_t off) const;
    void setDouble(std::size_t off, double v);

    // A Windows colour value, $00BBGGRR (red in the lowest byte).
    std::uint32_t getColor(std::size_t off) const { return getCardinal(off); }
    void setColor(std::size_t off, std::uint32_t v) { setCardinal(off, v); }

    // Pascal short string of a fixed capacity: a length byte followed by
    // `capacity` character bytes (the field takes capacity + 1 bytes).
    // getShortString clamps a length byte above the capacity; use
    // shortStringValid to refuse such a field.
    std::string getShortString(std::size_t off, std::size_t capacity) const;
    void setShortString(std::size_t off, std::size_t capacity, const std::string& s);
    bool shortStringValid(std::size_t off, std::size_t capacity) const;

    // Raw bytes (fixed character arrays and the like).
    void getBytes(std::size_t off, void* dst, std::size_t len) const;
    void setBytes(std::size_t off, const void* src, std::size_t len);

private:
    void check(std::size_t off, std::size_t len) const;
    std::vector<std::uint8_t> bytes_;
};

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

// Reads a record of exactly `size` bytes. A missing file, or one whose
// length is not `size`, is unreadable (nullopt).
std::optional<RecordBuffer> ReadRecordFile(const std::string& path, std::size_t size);

// Writes to a temporary file of its own in the same folder ("<path>.XXXXXX",
// a name no other write uses, so two copies of a program started from one
// folder never share it), flushes it and renames it over `path`. False on
// failure: any previous file stays as it was and no temporary is left.
WriteResult WriteFileAtomic(const std::string& path, const void* data, std::size_t len);
WriteResult WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
WriteResult WriteRecordFile(const std::string& path, const RecordBuffer& record);

bool FileExists(const std::string& path);
bool DeleteFileIfExists(const std::string& path);

}  // namespace korvane
