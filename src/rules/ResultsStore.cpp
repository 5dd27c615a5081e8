#include "rules/ResultsStore.h"

#include "base/Files.h"
#include "core/ContentText.h"
#include "core/SharedFile.h"

namespace kvo {

namespace {

// A file of the data folder by its name in any letter case; a missing one where it would be made.
std::string dataFile(const std::string& dataRoot, const std::string& name) {
    if (auto found = tk::resolvePath(dataRoot + name)) {
        return *found;
    }
    std::string folder = tk::resolvePath(dataRoot).value_or(dataRoot);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder + "/" + name;
}

LineList unscrambled(std::string bytes) {
    scrambleBytes(bytes);
    return splitLines(bytes);
}

} // namespace

void EnterResults(LineList& lines, const std::vector<EnteredResult>& results) {
    for (const EnteredResult& r : results) {
        TableRows rows = EmptyRows();
        CutTopicTable(lines, r.header, rows);
        rows[10] = r.row;
        PlaceNewEntry(rows);
        AppendTopicTable(lines, r.header, rows);
    }
}

StoreWrite WriteResults(const std::string& dataRoot, const std::vector<EnteredResult>& results,
                        const std::string& logText) {
    StoreWrite out;
    std::string error;
    auto store = LockedFile::open(dataFile(dataRoot, "tab.dat"), error);
    if (!store) {
        out.error = error;
        // Without the store's lock the log still gets its lines: one write, which no other copy's record
        // can split on a local disk.
        out.logWritten = logText.empty() || appendWhole(dataFile(dataRoot, "Vysledky.dat"), logText, error);
        if (!out.logWritten) {
            out.error += "; " + error;
        }
        return out;
    }
    const auto bytes = store->read();
    if (!bytes) {
        out.error = store->target() + ": nedá sa prečítať";
        return out;
    }
    LineList lines = unscrambled(*bytes);
    out.logWritten = logText.empty() || appendWhole(dataFile(dataRoot, "Vysledky.dat"), logText, error);
    if (!out.logWritten) {
        out.error = error;
    }
    if (results.empty()) {
        out.storeWritten = true;
        out.lines = std::move(lines);
        return out;
    }
    EnterResults(lines, results);
    std::string written = joinLines(lines);
    scrambleBytes(written);
    error.clear();
    out.storeWritten = store->replace(written, error);
    if (out.storeWritten) {
        out.lines = std::move(lines);
    } else {
        out.error += (out.error.empty() ? "" : "; ") + error;
        out.lines = unscrambled(*bytes);
    }
    return out;
}

namespace {

std::vector<EnteredResult> unsavedOf(const GameState& state) {
    std::vector<EnteredResult> results;
    for (const auto& [header, row] : state.UnsavedResults) {
        results.push_back({header, ParseRowLine(row)});
    }
    return results;
}

} // namespace

StoreWrite SaveUnsavedResults(GameState& state) {
    const StoreWrite w = WriteResults(state.DataRoot, unsavedOf(state), state.UnsavedLog);
    if (w.storeWritten) {
        state.UnsavedResults.clear();
    }
    if (w.logWritten) {
        state.UnsavedLog.clear();
    }
    return w;
}

LineList WithUnsavedResults(LineList lines, const GameState& state) {
    EnterResults(lines, unsavedOf(state));
    return lines;
}

std::optional<LineList> ReadStore(const std::string& dataRoot) {
    const std::string path = dataFile(dataRoot, "tab.dat");
    if (!tk::fileExists(path)) {
        return std::nullopt;
    }
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return unscrambled(*bytes);
}

std::optional<std::string> ResultsNotWritable(const std::string& dataRoot) {
    if (auto why = whyNotWritable(dataFile(dataRoot, "tab.dat"))) {
        return why;
    }
    return whyNotWritable(dataFile(dataRoot, "Vysledky.dat"));
}

} // namespace kvo
