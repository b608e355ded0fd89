#pragma once
// UserRecordSync: what both server controllers do with a sign-in reply and a cash-out request.
//
// A sign-in reply (UserData) first gives the profile the service's UserId, which saves the profile and
// raises its Version by one. Then the side with the higher Version wins: a local Version at least the
// reply's uploads the local record and the whole storage snapshot to the job address (the service
// answers "0000"); otherwise the reply's snapshot, when it has one, replaces the local records. The
// snapshot is checked whole first: one that does not read changes nothing and fails the sign-in.
#include <optional>
#include <string>

#include "engine/io/Result.h"
#include "service/Msg.h"
#include "service/NetManager.h"

class Profile;

namespace UserRecordSync {

// Row 0 of the profile table, or nullptr when the tables are not loaded.
Profile* CurrentProfile();

[[nodiscard]] Engine::Result<> ApplySignInReply(const Msg::UserData& reply, TorviGame::NetManager& net);

// Sends the local record and the whole storage snapshot to the job address with the held token (the
// service answers "0000", or "1004" for a stale Version). Fails when the tables are not loaded.
[[nodiscard]] Engine::Result<> SendUpload(TorviGame::NetManager& net);

// Whether the cash-out carries the game's identifier (the arcade's) or none (the hub's).
enum class GameIdField { Application, None };

// Sends a cash-out of `amount` (dollars for type 0, tokens for type 1) for the current profile under
// `requestId`, or a fresh RequestId when it is empty, and returns the id; `onAnswer` gets this
// request's own result code ("1005" accepted). Sending an unanswered request again under its id lets
// the service book it once. While a token is held, the local record and snapshot are uploaded first
// (as SendUpload) and the request is sent once that upload is answered, whatever the answer, so that
// the service checks the balance the player sees; the upload's code reaches no handler.
std::string SendCashOut(TorviGame::NetManager& net, int32_t type, std::string email,
                        std::optional<float> amount, GameIdField gameId,
                        TorviGame::NetManager::ResultCallback onAnswer, std::string requestId = {});

}  // namespace UserRecordSync
