#pragma once

namespace velmora {

// Qt's diagnostics stay off standard error (the program keeps no log), save
// the ones a person must see: a fatal message, and a critical one before the
// event loop runs (a window mode that cannot start). Each becomes one line
// "velmora: ..."; after a fatal one the program ends with status 1 instead of
// Qt's abort.
void RouteQtMessages();

// From now on only fatal messages are shown: the event loop runs.
void QtMessagesEventLoopRunning();

}  // namespace velmora
