#pragma once
// FreeLoopbackPort: a loopback TCP port that was free a moment ago; nothing listens on it until a
// caller binds it, so it also stands for a peer that refuses connections.
int FreeLoopbackPort();
