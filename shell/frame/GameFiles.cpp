/*
 * Reads, checks and writes one-record files: a saved game marked with a version tag, and an
 * options record without one. Probe and Read both test that the file exists and then compare its
 * tag, but only Read goes on to load and check the whole record. Before Write, the tag must be put
 * in by NewRecord or StampTag, since Write does not add it. The Message functions turn an outcome
 * into the game's own wording.
 */
#include "GameFiles.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace korvane {

namespace {
// Message returns references, so the silent answer needs an object that outlives the call.
const SavedGameMessage kSilent{};
}  // namespace

SavedGameWording LaterSavedGameWording(const std::string& refusalSound) {
    constexpr const char* kCannotOpen = "Error. Cannot open your saved game file!";
    SavedGameWording w;
    // Messages given only a text keep the default wait = true and are spoken to their end.
    w.olderFormat = {"Your saved game is in an older format and cannot be opened."};
    w.cannotOpen = {kCannotOpen};
    w.saved = {"Your current game has been saved.", "Game saved.", "", false};
    w.notSaved = {"Error. Your game could not be saved!"};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "No game to rezoom.", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "Old version. Cannot rezoom.",
                    refusalSound, false};
    w.rezoomError = {kCannotOpen, "", refusalSound, false};
    w.rezoomed = {};
    return w;
}

std::optional<std::string> TaggedGameFile::ReadTag() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    const std::size_t field = format_.tagCapacity + 1;
    // The larger of the two sizes (7 by default) keeps the copies below inside the buffer even if
    // probeSize is set smaller than the tag field.
    std::vector<char> buf(std::max(format_.probeSize, field));
    if (!in.read(buf.data(), static_cast<std::streamsize>(buf.size()))) return std::nullopt;
    const auto len = static_cast<unsigned char>(buf[0]);
    // With capacity 6, a length byte of 200 gives six characters plus \x01: seven in all, too long
    // to equal a tag that fits the field.
    if (len > format_.tagCapacity) return std::string(buf.data() + 1, format_.tagCapacity) + '\x01';
    return std::string(buf.data() + 1, len);
}

SavedGameCheck TaggedGameFile::Probe() const {
    if (!FileExists(path_)) return SavedGameCheck::None;
    const auto tag = ReadTag();
    if (!tag) return SavedGameCheck::Unreadable;
    if (*tag != format_.tag) {
        // OlderFormat is still returned after the deletion; the next Probe then finds no file and
        // gives None. An unreadable file is kept.
        if (format_.deleteOlderFormat) Delete();
        return SavedGameCheck::OlderFormat;
    }
    return SavedGameCheck::Current;
}

bool TaggedGameFile::IsCurrent() const {
    if (!FileExists(path_)) return false;
    const auto tag = ReadTag();
    return tag && *tag == format_.tag;
}

Resumed TaggedGameFile::Read() const {
    if (!FileExists(path_)) return {ResumeResult::NoFile, {}};
    const auto tag = ReadTag();
    if (!tag) return {ResumeResult::ReadError, {}};
    if (*tag != format_.tag) return {ResumeResult::OldVersion, {}};
    auto rec = ReadRecordFile(path_, format_.size);
    if (!rec || (format_.check && !format_.check(*rec))) return {ResumeResult::ReadError, {}};
    return {ResumeResult::Ok, std::move(*rec)};
}

void TaggedGameFile::StampTag(RecordBuffer& record) const {
    // By default at least 8 bytes are needed; a shorter record is left untouched.
    if (record.size() < std::max(format_.tagCapacity + 1, format_.gameOffset)) return;  // Write refuses it
    record.setShortString(0, format_.tagCapacity, format_.tag);
    // By default this clears byte 7 alone; the game's own bytes from 8 on stay as they are.
    for (std::size_t i = format_.tagCapacity + 1; i < format_.gameOffset; ++i) record.setByte(i, 0);
}

RecordBuffer TaggedGameFile::NewRecord() const {
    RecordBuffer rec(format_.size);
    StampTag(rec);
    return rec;
}

WriteResult TaggedGameFile::Write(const RecordBuffer& record) const {
    if (record.size() != format_.size) return false;
    return WriteRecordFile(path_, record);
}

void TaggedGameFile::Delete() const { DeleteFileIfExists(path_); }

// The reference points into format_, so it must not be kept beyond this object's life.
const SavedGameMessage& TaggedGameFile::Message(SavedGameCheck c) const {
    switch (c) {
        case SavedGameCheck::OlderFormat: return format_.wording.olderFormat;
        case SavedGameCheck::Unreadable: return format_.wording.cannotOpen;
        case SavedGameCheck::None:
        case SavedGameCheck::Current: break;
    }
    return kSilent;
}

const SavedGameMessage& TaggedGameFile::Message(ResumeResult r) const {
    switch (r) {
        case ResumeResult::NoFile: return format_.wording.nothingToRezoom;
        case ResumeResult::OldVersion: return format_.wording.oldVersion;
        case ResumeResult::ReadError: return format_.wording.rezoomError;
        case ResumeResult::Ok: break;
    }
    return kSilent;
}

LoadedOptionsRecord LoadOptionsRecord(const std::string& path, std::size_t size,
                                const std::function<RecordBuffer()>& defaults, const RecordCheck& check) {
    if (auto rec = ReadRecordFile(path, size); rec && (!check || check(*rec))) return {std::move(*rec)};
    // defaults() runs only on this path, and its record is returned even when the write fails.
    LoadedOptionsRecord loaded{defaults(), true};
    loaded.written = WriteRecordFile(path, loaded.record);
    return loaded;
}

}  // namespace korvane
