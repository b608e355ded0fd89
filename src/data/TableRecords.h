#pragma once
// TableRecords: every record class of the table file, in the order of its sections. The game loads
// and the compiler writes the sections in this order.
#include "data/BallData.h"
#include "data/ClaimTimerData.h"
#include "data/GlimDailyRewardData.h"
#include "data/GlimGlobalConfigData.h"
#include "data/GlimHomeSpinData.h"
#include "data/GlimLeaderboardData.h"
#include "data/GlimLottoData.h"
#include "data/GlimLottoNumberData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimScratchData.h"
#include "data/GlimSpinGameData.h"
#include "data/GlobalConstData.h"
#include "data/IapProduct.h"
#include "data/Profile.h"
#include "data/ReleaseData.h"
#include "data/StageData.h"
#include "data/TableDeclaration.h"

using TableRecords = RecordList<BallData, ClaimTimerData, GlobalConstData, IapProduct, GlimDailyRewardData,
                                GlimGlobalConfigData, GlimHomeSpinData, GlimLeaderboardData, GlimLottoData,
                                GlimLottoNumberData, GlimRaffleData, GlimScratchData, GlimSpinGameData,
                                Profile, ReleaseData, StageData>;
static_assert(TableRecords::InSectionOrder(), "each record's kTable.section must be its place in this list");
