/*
 * Keeps one-record files on disk: a tagged saved game and an options record. The tag is read on
 * its own ahead of the record, so a file of another format is told apart from a damaged one even
 * if its length differs. CheckSavedGame deletes a file with a foreign tag, while ReadSavedGame
 * merely reports it.
 */
#include "GameFiles.h"

#include <fstream>

namespace korvane::cards {

namespace {

// The first seven bytes of the file, or nothing when it cannot be read.
std::optional<std::string> ReadTag(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    char buf[kSavedGameTagSize];
    if (!in.read(buf, sizeof buf)) return std::nullopt;
    const auto len = static_cast<unsigned char>(buf[0]);
    // A length byte above 6 cannot belong to a real tag. The added "?" makes seven characters, so
    // the result never equals a six-character tag and the file counts as another format.
    if (len > kSavedGameTagSize - 1) return std::string(buf + 1, kSavedGameTagSize - 1) + "?";
    return std::string(buf + 1, len);
}

}  // namespace

SavedGameCheck CheckSavedGame(const SavedGameFormat& f) {
    if (!FileExists(f.path)) return SavedGameCheck::None;
    const auto tag = ReadTag(f.path);
    if (!tag) return SavedGameCheck::Unreadable;
    if (*tag != f.tag) {
        DeleteFileIfExists(f.path);
        return SavedGameCheck::OlderFormat;
    }
    const auto rec = ReadRecordFile(f.path, f.fileSize);
    // A wrong size or a failed check leaves the file in place, unlike a foreign tag.
    if (!rec || (f.check && !f.check(*rec))) return SavedGameCheck::Unreadable;
    return SavedGameCheck::Current;
}

Resumed ReadSavedGame(const SavedGameFormat& f) {
    if (!FileExists(f.path)) return {ResumeResult::NoFile, {}};
    const auto tag = ReadTag(f.path);
    if (!tag) return {ResumeResult::ReadError, {}};
    if (*tag != f.tag) return {ResumeResult::OldVersion, {}};
    auto rec = ReadRecordFile(f.path, f.fileSize);
    if (!rec || (f.check && !f.check(*rec))) return {ResumeResult::ReadError, {}};
    return {ResumeResult::Ok, std::move(*rec)};
}

std::string_view ResumeMessage(ResumeResult r) {
    switch (r) {
        case ResumeResult::Ok: return "";
        case ResumeResult::NoFile: return kNoGameToResume;
        case ResumeResult::OldVersion: return kOldVersionCannotResume;
        case ResumeResult::ReadError: return kResumeReadError;
    }
    return kResumeReadError;
}

RecordBuffer NewSavedGameRecord(const SavedGameFormat& f) {
    RecordBuffer rec(f.fileSize);
    rec.setShortString(0, kSavedGameTagSize - 1, f.tag);
    rec.setByte(kSavedGameTagSize, 0);
    return rec;
}

bool WriteSavedGame(const SavedGameFormat& f, const RecordBuffer& record) {
    // Refused before the file is touched, because a record of another size would fail
    // ReadRecordFile later.
    if (record.size() != f.fileSize) return false;
    return WriteRecordFile(f.path, record);
}

RecordBuffer LoadOptionsRecord(const std::string& path, std::size_t size,
                               const std::function<RecordBuffer()>& defaults, const RecordCheck& check,
                               bool* wrote) {
    if (wrote) *wrote = false;
    // An empty check accepts whatever record has the right size.
    if (auto rec = ReadRecordFile(path, size); rec && (!check || check(*rec))) return std::move(*rec);
    RecordBuffer d = defaults();
    WriteRecordFile(path, d);
    if (wrote) *wrote = true;
    return d;
}

}  // namespace korvane::cards
