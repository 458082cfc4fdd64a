// A bounded undo history: up to N snapshots, slot 1 the oldest. Pushing onto
// a full history drops the oldest. The saved games keep it as a 32-bit count
// followed by all N snapshot records, slot 1 first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "RecordFile.h"

namespace korvane::cards {

template <class Snapshot, int N>
class UndoHistory {
public:
    static constexpr int kCapacity = N;
    // The count field and the N snapshot records.
    static constexpr std::size_t kRecordSize = 4 + static_cast<std::size_t>(N) * Snapshot::kSize;

    int count() const { return count_; }
    void clear() { count_ = 0; }

    void push(Snapshot s) {
        if (count_ == N)
            std::move(slots_.begin() + 1, slots_.end(), slots_.begin());
        else
            ++count_;
        slots_[static_cast<std::size_t>(count_ - 1)] = std::move(s);
    }
    // Takes the newest snapshot away; the one now on top is the position
    // before it. False with one snapshot or none (nothing to go back to).
    bool drop() {
        if (count_ <= 1) return false;
        --count_;
        return true;
    }
    const Snapshot& top() const { return slots_[static_cast<std::size_t>(count_ - 1)]; }
    // Slot 1..N.
    const Snapshot& slot(int i) const { return slots_[static_cast<std::size_t>(i - 1)]; }

    void write(RecordBuffer& b, std::size_t off) const {
        b.setInteger(off, count_);
        for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].write(b, off + 4 + i * Snapshot::kSize);
    }
    // From a record whose count lies in 0..N (checked beforehand).
    void read(const RecordBuffer& b, std::size_t off) {
        count_ = b.getInteger(off);
        for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = Snapshot::read(b, off + 4 + i * Snapshot::kSize);
    }
    // The count in `lo`..N and the slots in use passing `check(b, offset)`.
    template <class Check>
    static bool Valid(const RecordBuffer& b, std::size_t off, int lo, Check check) {
        const int n = b.getInteger(off);
        if (n < lo || n > N) return false;
        for (int i = 0; i < n; ++i)
            if (!check(b, off + 4 + static_cast<std::size_t>(i) * Snapshot::kSize)) return false;
        return true;
    }

private:
    int count_ = 0;
    std::array<Snapshot, N> slots_{};
};

// The saved game of a solitaire with an undo history: the position now (the
// game with its active and held places, as one snapshot) at `at`, the
// history right behind it. G has `game`, `Active`, `Held` and `History`.
template <class G>
using SnapshotOf = std::remove_cvref_t<decltype(std::declval<const G&>().History.top())>;

template <class G>
void WritePositionAndHistory(const G& g, RecordBuffer& b, std::size_t at) {
    using Snapshot = SnapshotOf<G>;
    Snapshot{g.game, g.Active, g.Held}.write(b, at);
    g.History.write(b, at + Snapshot::kSize);
}

// From a record that passed PositionAndHistoryValid.
template <class G>
void ReadPositionAndHistory(G& g, const RecordBuffer& b, std::size_t at) {
    using Snapshot = SnapshotOf<G>;
    const Snapshot s = Snapshot::read(b, at);
    g.game = s.Game;
    g.Active = s.Active;
    g.Held = s.Held;
    g.History.read(b, at + Snapshot::kSize);
}

// The position a checked snapshot, the history one snapshot at least and
// every snapshot in use checked.
template <class G>
bool PositionAndHistoryValid(const RecordBuffer& b, std::size_t at) {
    using Snapshot = SnapshotOf<G>;
    using History = std::remove_cvref_t<decltype(std::declval<const G&>().History)>;
    return Snapshot::Check(b, at) && History::Valid(b, at + Snapshot::kSize, 1, Snapshot::Check);
}

}  // namespace korvane::cards
