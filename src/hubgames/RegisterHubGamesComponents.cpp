#include "hubgames/RegisterHubGamesComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "hubgames/CashOutRecordView.h"
#include "hubgames/GlimraLottoAddNumberView.h"
#include "hubgames/GlimraLottoController.h"
#include "hubgames/GlimraLottoHelpView.h"
#include "hubgames/GlimraLottoNumbersView.h"
#include "hubgames/GlimraRedeemView.h"
#include "hubgames/LottoBall.h"
#include "hubgames/PaypalView.h"

void RegisterHubGamesComponents(Engine::TypeRegistry& types) {
    types.Add<GlimraLottoController>("GlimraLottoController");
    types.Add<GlimraLottoAddNumberView>("GlimraLottoAddNumberView");
    types.Add<GlimraLottoNumbersView>("GlimraLottoNumbersView");
    types.Add<GlimraLottoHelpView>("GlimraLottoHelpView");
    types.Add<LottoBall>("LottoBall");
    types.Add<GlimraRedeemView>("GlimraRedeemView");
    types.Add<PaypalView>("PaypalView");
    types.Add<CashOutRecordView>("CashOutRecordView");
}
