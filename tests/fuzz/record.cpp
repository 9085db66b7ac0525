// The progress-record reader on any bytes: it gives a record and says what was wrong; the record
// it gives is written and read back the same (the stored form is a fixed point after one pass).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gulliver;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RecordProblem problem;
    const GameData d = ParseGameData(text, &problem);
    if ((problem.kind == RecordProblem::Kind::None) != problem.what.empty()) std::abort();
    const std::string once = ToJson(d);
    RecordProblem again;
    const GameData back = ParseGameData(once, &again);
    if (again.kind != RecordProblem::Kind::None) std::abort();
    if (ToJson(back) != once) std::abort();
    return 0;
}
