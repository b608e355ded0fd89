#pragma once
// GlimraReleaseManager: the hub's payout budget, the tokens and dollars that a wheel, card or reel prize
// is checked against. It grows with the rewarded ads the player has watched: the release row whose id is
// the profile's AdsCount as decimal text. When the table has fewer rows than AdsCount, or no row has that
// id, the budget is 0, so nothing but the fallback prizes is paid. (The level logic keys its budget row
// differently, AdsCount + 1 with a last-row fallback: see arcade/LevelRewards.h.)
//
// Lifetime: holds the table store and the profile by reference; the hub owns it and both outlive it.
// AdsCount is read at every call, so the budget follows the ads watched while the hub is open.
class Profile;
class ReleaseData;
namespace TorviGame {
class GameData;
}

class GlimraReleaseManager {
public:
    GlimraReleaseManager(const TorviGame::GameData& data, const Profile& profile);

    // Tokens that a prize may amount to (coinReleaseSum of the row), or 0.
    float CoinRelease() const;
    // Dollars that a prize may amount to (dollarReleaseSum of the row), or 0.
    float DollarRelease() const;

private:
    const ReleaseData* Row() const;

    const TorviGame::GameData& data;
    const Profile& profile;
};
