/*
 * Passes each event straight to one process-wide sink; a new sink replaces the old, and without
 * one events are dropped, not stored.
 */
#include "game/services/AdLog.h"

namespace gulliver {
namespace {
AdLog::Sink gSink;
}

void AdLog::SetSink(Sink sink) { gSink = std::move(sink); }

void AdLog::Emit(std::string_view kind, std::string_view placement, std::string_view what, std::string_view result) {
    if (gSink) gSink(kind, placement, what, result);
}

}  // namespace gulliver
