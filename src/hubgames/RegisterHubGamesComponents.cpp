/*
 * Ties the hub games' component classes to the names under which templates refer to them. It runs
 * as one flat list of registrations on the registry passed in and keeps no state of its own.
 */
#include "hubgames/RegisterHubGamesComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "hubgames/CashOutRecordView.h"
#include "hubgames/GlimraBuyRaffleView.h"
#include "hubgames/GlimraFreeRaffleView.h"
#include "hubgames/GlimraLeaderboardView.h"
#include "hubgames/GlimraLottoAddNumberView.h"
#include "hubgames/GlimraLottoController.h"
#include "hubgames/GlimraLottoHelpView.h"
#include "hubgames/GlimraLottoNumbersView.h"
#include "hubgames/GlimraRaffleWinnerView.h"
#include "hubgames/GlimraRedeemView.h"
#include "hubgames/GlimraWinRaffleView.h"
#include "hubgames/LeaderboardManager.h"
#include "hubgames/LottoBall.h"
#include "hubgames/PaypalView.h"
#include "hubgames/RaffleController.h"
#include "hubgames/RaffleItem.h"

// Each string is the key and the template argument the class behind it. The key is separate from
// the C++ name, so renaming a class leaves templates working as long as its string stays the same.
void RegisterHubGamesComponents(Engine::TypeRegistry& types) {
    types.Add<GlimraLottoController>("GlimraLottoController");
    types.Add<GlimraLottoAddNumberView>("GlimraLottoAddNumberView");
    types.Add<GlimraLottoNumbersView>("GlimraLottoNumbersView");
    types.Add<GlimraLottoHelpView>("GlimraLottoHelpView");
    types.Add<LottoBall>("LottoBall");
    types.Add<GlimraRedeemView>("GlimraRedeemView");
    types.Add<PaypalView>("PaypalView");
    types.Add<CashOutRecordView>("CashOutRecordView");
    types.Add<RaffleController>("RaffleController");
    // RaffleController looks for this component on each copy of its row template; a copy without
    // it is never set up or refreshed.
    types.Add<RaffleItem>("RaffleItem");
    types.Add<GlimraBuyRaffleView>("GlimraBuyRaffleView");
    types.Add<GlimraFreeRaffleView>("GlimraFreeRaffleView");
    types.Add<GlimraRaffleWinnerView>("GlimraRaffleWinnerView");
    types.Add<GlimraWinRaffleView>("GlimraWinRaffleView");
    types.Add<LeaderboardManager>("LeaderboardManager");
    types.Add<GlimraLeaderboardView>("GlimraLeaderboardView");
}
