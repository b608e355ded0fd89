#pragma once
// The component types of the hub games (lotto, raffles, leaderboard, cash-out) that templates name.
namespace Engine {
class TypeRegistry;
}

void RegisterHubGamesComponents(Engine::TypeRegistry& types);
