#pragma once
// MoneyText: dollars as the counters and popups show them: the shortest decimal text that reads back
// as the same float ("0.2", "12.35", "3"), the same everywhere.
#include <string>

std::string DollarText(float dollars);
