// tablegen: makes the engine's endgame tables from nothing, checks them and
// answers single positions.
//
//   tablegen generate [-j N] [--only kpk,krkn,...] OUTDIR
//   tablegen verify [-j N] [--only ...] [--samples N] [--search-samples N] [--depth D] [--seed S] DIR
//   tablegen probe [--tables DIR] "FEN"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EndgameTables.h"
#include "Position.h"
#include "RecordFile.h"
#include "Tables.h"

using namespace korvane::chess;
using namespace korvane::chess::tablegen;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tablegen generate [-j N] [--only kpk,kbpk,...] OUTDIR\n"
                 "       tablegen verify [-j N] [--only kpk,...] [--samples N] [--search-samples N] [--depth D] [--seed S] DIR\n"
                 "       tablegen probe [--tables DIR] \"FEN\"\n");
    // Status 2 marks a wrong call, 1 a failure while working.
    return 2;
}

// The steady clock is used so that a change of the system time cannot distort the durations.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The stored tables of a folder, inflated; empty strings for missing files.
std::vector<std::string> LoadFolder(const std::string& dir, bool& ok) {
    ok = true;
    std::vector<std::string> tables;
    for (const StoredTable& t : kStoredTables) {
        std::string packed, bits;
        // The inflated size must be exactly the table's bits / 8 bytes. A file that cannot be read
        // is not inflated at all.
        if (!ReadFile(dir + "/" + t.file, packed) ||
            !InflateExact(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size(),
                          static_cast<std::size_t>(t.bits / 8), bits)) {
            std::fprintf(stderr, "tablegen: cannot read %s/%s\n", dir.c_str(), t.file);
            bits.clear();
            ok = false;
        }
        // Pushed even after a failure, so that slot i still belongs to kStoredTables[i].
        tables.push_back(bits);
    }
    return tables;
}

// An empty list selects every table. Names keep the order given, and an unknown one is reported
// and skipped.
std::vector<const StoredTable*> Selected(const std::string& only) {
    std::vector<const StoredTable*> list;
    if (only.empty()) {
        for (const StoredTable& t : kStoredTables) list.push_back(&t);
        return list;
    }
    std::stringstream ss(only);
    std::string name;
    while (std::getline(ss, name, ','))
        if (const StoredTable* t = FindStoredTable(name)) list.push_back(t);
        else std::fprintf(stderr, "tablegen: no table \"%s\"\n", name.c_str());
    return list;
}

int Generate(int threads, const std::string& only, const std::string& dir) {
    const auto start = std::chrono::steady_clock::now();
    // One solver serves all selected tables, so balances solved for one are reused by the next.
    Solver solver(threads);
    solver.log = [&](const std::string& line) {
        std::fprintf(stderr, "[%7.1f s] solved %s\n", Seconds(start), line.c_str());
    };
    for (const StoredTable* t : Selected(only)) {
        const std::vector<std::uint8_t> bits = BuildTable(solver, *t);
        const std::string packed = Compress(bits);
        const std::string path = dir + "/" + t->file;
        // A failed write ends the run, and the files written before it stay in place.
        if (!korvane::WriteFileAtomic(path, packed.data(), packed.size())) {
            std::fprintf(stderr, "tablegen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::size_t set = 0;
        for (std::uint8_t b : bits) set += static_cast<std::size_t>(__builtin_popcount(b));
        std::fprintf(stderr, "[%7.1f s] wrote %s: %zu bytes (%zu of %lld bits set)\n", Seconds(start),
                     path.c_str(), packed.size(), set, static_cast<long long>(t->bits));
    }
    // The count is of the balances the solver holds, including the smaller ones reached by
    // captures and promotions, not of the files written.
    std::fprintf(stderr, "[%7.1f s] done, %zu tables solved, %d threads\n", Seconds(start), solver.TableCount(),
                 threads);
    return 0;
}

void Print(const char* what, const StoredTable& t, const CheckReport& r, double seconds) {
    std::printf("%-6s %-12s %10llu checked %10llu decided %llu mismatches (%.1f s)%s%s\n", t.name, what,
                static_cast<unsigned long long>(r.checked), static_cast<unsigned long long>(r.decided),
                static_cast<unsigned long long>(r.mismatches), seconds, r.firstMismatch.empty() ? "" : ", first: ",
                r.firstMismatch.c_str());
    // Flushed at once so that the line shows while the next, possibly long, check is running.
    std::fflush(stdout);
}

int Verify(int threads, const std::string& only, std::uint64_t samples, std::uint64_t searchSamples, int depth,
           std::uint64_t seed, const std::string& dir) {
    bool ok = true;
    // The ok flag is not consulted here. A file that failed to load matters only if its table is
    // selected, and the loop below recognises it by its empty string.
    const std::vector<std::string> files = LoadFolder(dir, ok);
    const std::vector<const StoredTable*> selected = Selected(only);
    const auto start = std::chrono::steady_clock::now();
    Solver solver(threads);
    solver.log = [&](const std::string& line) {
        std::fprintf(stderr, "[%7.1f s] solved %s\n", Seconds(start), line.c_str());
    };
    bool failed = false;
    for (const StoredTable* chosen : selected) {
        const StoredTable& t = *chosen;
        const std::size_t i = static_cast<std::size_t>(chosen - kStoredTables);
        if (files[i].empty()) {
            failed = true;
            continue;
        }
        // Must come before the two checks: it solves the balances that they look up from several
        // threads at once.
        const std::vector<std::uint8_t> built = BuildTable(solver, t);
        // Compares the inflated bytes, so files packed differently by zlib still count as equal.
        const bool same = std::string(built.begin(), built.end()) == files[i];
        std::printf("%-6s %s the solver's results\n", t.name, same ? "equals" : "DIFFERS FROM");
        failed |= !same;
        auto t0 = std::chrono::steady_clock::now();
        const CheckReport look =
            CheckConsistency(solver, t, files[i], t.men <= 4 ? 0 : samples, seed, solver.Pool());
        Print("look-ahead", t, look, Seconds(t0));
        t0 = std::chrono::steady_clock::now();
        // The plain search grows fast with the men: deeper for fewer.
        const int plies = depth > 0 ? depth : (t.men == 3 ? 5 : t.men == 4 ? 4 : 3);
        // The other seed makes the search draw different positions from those the look-ahead
        // sampled.
        const CheckReport search = CheckBySearch(t, files[i], searchSamples, seed + 1, plies, solver.Pool());
        Print("search", t, search, Seconds(t0));
        // Only mismatches count as failure. Positions the search left undecided show up just as
        // the gap between checked and decided.
        failed |= look.mismatches > 0 || search.mismatches > 0;
    }
    std::printf("%s\n", failed ? "FAILED" : "all tables agree");
    return failed ? 1 : 0;
}

int Probe(const std::string& dir, const std::string& fen) {
    TChessPosition p;
    bool white = true;
    if (!ReadFen(p, fen, white)) {
        std::fprintf(stderr, "tablegen: cannot read the position \"%s\"\n", fen.c_str());
        return 2;
    }
    bool ok = true;
    std::vector<std::string> tables;
    // With a folder, all seven files must load, even though one position needs a single table.
    // Without one, the vector stays empty, which makes ProbePosition use the engine's own probes.
    // Only Chess.bin is loaded for them here, and a failure to do so is reported without ending
    // the probe.
    if (!dir.empty()) {
        tables = LoadFolder(dir, ok);
        if (!ok) return 1;
    } else if (!LoadKrpkrTableFrom(std::string(KORVANE_ENDGAME_TABLES_DIR) + "/Chess.bin")) {
        std::fprintf(stderr, "tablegen: cannot load %s/Chess.bin\n", KORVANE_ENDGAME_TABLES_DIR);
    }
    const ProbeAnswer a = ProbePosition(p, white ? kWhite : kBlack, &tables);
    // Material without a table is a valid answer, so the status is 0.
    if (a.table == nullptr) {
        std::printf("%s\n", a.note.c_str());
        return 0;
    }
    std::printf("%s %d: %s\n", a.table->name, a.answer, a.note.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    std::string only, dir, tablesDir;
    // A count of 0 for either kind of sample makes that check walk the whole domain. As strtoull
    // gives 0 for text that is not a number, a mistyped count has the same effect.
    std::uint64_t samples = 2000000, searchSamples = 100000, seed = 17;
    int depth = 0;  // by the number of men: 5, 4, 3
    std::vector<std::string> rest;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Guards the ++i in every option below. An option that comes last, without its value,
        // falls through to rest like a plain argument, as does an unknown one.
        const bool more = i + 1 < argc;
        if (arg == "-j" && more) threads = std::atoi(argv[++i]);
        else if (arg == "--only" && more) only = argv[++i];
        else if (arg == "--samples" && more) samples = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--search-samples" && more) searchSamples = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--depth" && more) depth = std::atoi(argv[++i]);
        else if (arg == "--seed" && more) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--tables" && more) tablesDir = argv[++i];
        else rest.push_back(arg);
    }
    // hardware_concurrency may return 0 when the number is not known, and atoi gives 0 for text
    // that is not a number. Both end up as one thread.
    if (threads < 1) threads = 1;
    // Each command takes exactly one plain argument, so a missing or extra one leads to the usage
    // text.
    if (command == "generate" && rest.size() == 1) return Generate(threads, only, rest[0]);
    if (command == "verify" && rest.size() == 1) return Verify(threads, only, samples, searchSamples, depth, seed, rest[0]);
    if (command == "probe" && rest.size() == 1) return Probe(tablesDir, rest[0]);
    return Usage();
}
