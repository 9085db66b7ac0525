/*
 * Keeps one process-wide writer behind the copy call, which answers false while that writer is
 * empty.
 */
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {
ClipboardWriter& Writer() {
    static ClipboardWriter writer;
    return writer;
}
}  // namespace

void SetClipboardWriter(ClipboardWriter writer) { Writer() = std::move(writer); }

bool CopyToClipboard(const std::string& text) { return Writer() && Writer()(text); }

}  // namespace engine
