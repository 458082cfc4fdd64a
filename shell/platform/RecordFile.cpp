/*
 * Gives typed access to the bytes of a record in memory, and reads and writes whole files. A
 * record comes in through ReadRecordFile, is read and changed field by field in a RecordBuffer,
 * and goes out through WriteRecordFile, which hands its bytes to WriteFileAtomic. The accessors
 * here pass their range to check before they touch a byte, so a bad offset throws and leaves the
 * record unchanged. File errors come back as an empty optional or a false result instead.
 */
#include "RecordFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

namespace korvane {

RecordBuffer::RecordBuffer(std::size_t size) : bytes_(size, 0) {}
RecordBuffer::RecordBuffer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

void RecordBuffer::check(std::size_t off, std::size_t len) const {
    // Written as a subtraction because off + len could wrap round; the first test keeps the
    // subtraction from going below zero. With 10 bytes, off 8 and len 4 throws (4 > 2), while off
    // 10 and len 0 passes.
    if (off > bytes_.size() || len > bytes_.size() - off)
        throw std::out_of_range("record field outside the record");
}

std::uint16_t RecordBuffer::getWord(std::size_t off) const {
    check(off, 2);
    return static_cast<std::uint16_t>(bytes_[off] | (bytes_[off + 1] << 8));
}

void RecordBuffer::setWord(std::size_t off, std::uint16_t v) {
    check(off, 2);
    bytes_[off] = static_cast<std::uint8_t>(v);
    bytes_[off + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint32_t RecordBuffer::getCardinal(std::size_t off) const {
    check(off, 4);
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(bytes_[off]) | (static_cast<std::uint32_t>(bytes_[off + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[off + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[off + 3]) << 24);
}

void RecordBuffer::setCardinal(std::size_t off, std::uint32_t v) {
    check(off, 4);
    for (int i = 0; i < 4; ++i) bytes_[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::int64_t RecordBuffer::getInt64(std::size_t off) const {
    check(off, 8);
    std::uint64_t v = 0;
    // Goes from the highest byte down, so the byte at off ends up lowest.
    for (int i = 7; i >= 0; --i) v = (v << 8) | bytes_[off + i];
    return static_cast<std::int64_t>(v);
}

void RecordBuffer::setInt64(std::size_t off, std::int64_t v) {
    check(off, 8);
    auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes_[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

double RecordBuffer::getDouble(std::size_t off) const {
    auto u = static_cast<std::uint64_t>(getInt64(off));
    double d;
    // Copies the bit pattern, not the numeric value; going through getInt64 keeps the byte order
    // the same on every machine.
    std::memcpy(&d, &u, sizeof d);
    return d;
}

void RecordBuffer::setDouble(std::size_t off, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    setInt64(off, static_cast<std::int64_t>(u));
}

std::string RecordBuffer::getShortString(std::size_t off, std::size_t capacity) const {
    check(off, capacity + 1);
    std::size_t len = bytes_[off];
    if (len > capacity) len = capacity;
    return std::string(reinterpret_cast<const char*>(&bytes_[off + 1]), len);
}

void RecordBuffer::setShortString(std::size_t off, std::size_t capacity, const std::string& s) {
    check(off, capacity + 1);
    std::size_t len = s.size() < capacity ? s.size() : capacity;
    // The length has a single byte: 300 would be stored as 44.
    if (len > 255) len = 255;
    bytes_[off] = static_cast<std::uint8_t>(len);
    // Clears the whole field first, so no tail of a longer earlier string reaches the file.
    std::memset(&bytes_[off + 1], 0, capacity);
    std::memcpy(&bytes_[off + 1], s.data(), len);
}

bool RecordBuffer::shortStringValid(std::size_t off, std::size_t capacity) const {
    check(off, capacity + 1);
    return bytes_[off] <= capacity;
}

void RecordBuffer::getBytes(std::size_t off, void* dst, std::size_t len) const {
    check(off, len);
    // With len 0, off may equal the size, where there is no byte to index.
    if (len) std::memcpy(dst, &bytes_[off], len);
}

void RecordBuffer::setBytes(std::size_t off, const void* src, std::size_t len) {
    check(off, len);
    if (len) std::memcpy(&bytes_[off], src, len);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread gives 0 at the end and on an error alike; only the stream can tell which, and only
    // before it is closed.
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return std::nullopt;
    return out;
}

std::optional<RecordBuffer> ReadRecordFile(const std::string& path, std::size_t size) {
    auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() != size) return std::nullopt;
    return RecordBuffer(std::move(*bytes));
}

namespace {

// The process's file-creation mask, read without changing it (umask() would
// set it, for every thread, while it is read). Asked only for a new file.
mode_t CreationMask() {
    // Stands when the status file cannot be opened or has no such line.
    mode_t mask = 022;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "Umask:", 6) == 0) {
                mask = mode_t(std::strtoul(line + 6, nullptr, 8)) & 0777;
                break;
            }
        std::fclose(f);
    }
    return mask;
}

}  // namespace

WriteResult WriteFileAtomic(const std::string& path, const void* data, std::size_t len) {
    // mkstemp puts the real name in place of the X's; staying in the same folder lets rename work
    // within one file system.
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    // The file keeps the permissions it had; a new one gets what a file
    // created by the program would (readable by all, less the mask).
    struct stat st {};
    // A new file under mask 027 gets 0640.
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0644 & ~CreationMask());
    // mkstemp makes the file private to its owner, so the mode is set before the rename.
    bool ok = ::fchmod(fd, mode) == 0;
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t left = len;
    while (ok && left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ok = false;
            break;
        }
        // write may take only part of the data; the loop goes on with the rest.
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    // The data must be on disk before the name points to it, or a crash could leave the new name
    // on incomplete contents.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

WriteResult WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

WriteResult WriteRecordFile(const std::string& path, const RecordBuffer& record) {
    return WriteFileAtomic(path, record.bytes());
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // A folder gives false; a link is judged by its target.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFileIfExists(const std::string& path) {
    // Also false when there was no such file.
    return ::unlink(path.c_str()) == 0;
}

}  // namespace korvane
