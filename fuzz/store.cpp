// The results store "tab.dat": its row lines and its tables, as the results screen reads, updates and writes them.
#include "FuzzInput.h"
#include "core/ContentText.h"
#include "core/GameKinds.h"
#include "rules/ResultsRules.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in = fuzz::bytesOf(data, size);
    const std::uint8_t pick = fuzz::takeByte(in);
    std::string text(in);
    kvo::scrambleBytes(text);
    std::vector<std::string> lines = kvo::splitLines(text);
    for (const auto& l : lines) {
        const kvo::TResultRow row = kvo::ParseRowLine(l);
        // A row written and read back is the same row.
        if (!(kvo::ParseRowLine(kvo::RowLine(row)) == row)) {
            std::abort();
        }
    }
    const auto kinds = kvo::AllGameKinds();
    const auto& kind = kinds[pick % kinds.size()];
    const std::string header = kvo::TableHeader(1 + pick % 5, 1 + (pick >> 3) % 6, kind.kind);
    kvo::TableRows rows = kvo::EmptyRows();
    kvo::CutTopicTable(lines, header, rows);
    kvo::AppendTopicTable(lines, header, rows);
    std::string out = kvo::joinLines(lines);
    kvo::scrambleBytes(out);
    return 0;
}
