#include "game/data/Session.h"

namespace gulliver {

Session& Session::Current() {
    static Session session;  // the one session: its members are what the names refer to
    return session;
}

void Session::Fresh() { Current() = Session{}; }

}  // namespace gulliver
