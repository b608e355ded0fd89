#!/usr/bin/env python3
"""Writes the two long table sources, assets/tables/14_releaseData.tsv and 15_stageData.tsv.

Both follow from a few curves, so they are generated rather than typed; the outputs are checked in
and the build only reads them. Edit the constants here, run the script from anywhere, and commit the
changed .tsv files. The output is the same on every run (no randomness).

    python3 tools/torvi-tables/generate_tables.py
"""
import math
import os

TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "tables")

# --- payout budget by rewarded ads watched --------------------------------------------------------
RELEASE_ROWS = 500
COIN_START, COIN_PER_AD = 500, 250  # tokens the hub may have paid out at 0 ads, and per ad after that
DOLLAR_START, DOLLAR_END = 3.0, 100.0  # dollars at 0 ads and at the last row (the cash-out threshold)
DOLLAR_BEND = 130.0  # ads after which about two thirds of the dollar budget is open

# --- levels --------------------------------------------------------------------------------------
STAGE_ROWS = 1000
RAMP = 120.0  # levels after which about two thirds of the difficulty range is reached
FIRST_DOLLAR, DOLLAR_DECAY, LAST_DOLLAR = 1.50, 0.95, 0.10  # dollars of the k-th dollar level


def write(name, header, rows):
    path = os.path.normpath(os.path.join(TABLES, name))
    with open(path + ".tmp", "w", encoding="utf-8", newline="\n") as out:
        out.write("\t".join(header) + "\n")
        for row in rows:
            out.write("\t".join(row) + "\n")
    os.replace(path + ".tmp", path)
    print("wrote", path, len(rows), "rows")


def money(value):
    return "%.2f" % value


def release_rows():
    scale = 1.0 - math.exp(-(RELEASE_ROWS - 1) / DOLLAR_BEND)
    for ads in range(RELEASE_ROWS):
        coins = COIN_START + COIN_PER_AD * ads
        opened = (1.0 - math.exp(-ads / DOLLAR_BEND)) / scale
        dollars = DOLLAR_START + (DOLLAR_END - DOLLAR_START) * opened
        yield [str(ads), str(ads), str(coins), money(dollars)]


def is_dollar_stage(level):
    """Stages at which a watched dollar offer moves the next one on: 0, then every fourth from 3."""
    return level == 0 or level % 4 == 3


def dollar_reward(level, ordinal):
    """The offer's amount is read from the dollar stage; the stage being played only switches the
    offer on (reward above 0). Rows just before a dollar stage stay 0 so an offer never comes a level
    early; the other rows keep it on so an offer closed without the ad comes again next level."""
    if level % 4 == 2:
        return 0.0
    return max(LAST_DOLLAR, FIRST_DOLLAR * DOLLAR_DECAY ** ordinal)


def stage_row(level, ordinal):
    ramp = 1.0 - math.exp(-level / RAMP)  # 0 at the first level, towards 1 later
    block = level % 10  # every tenth level is a hard one, the level after it a breather
    hard = 1 if block == 9 else 0
    easy = 1 if block == 0 and level > 0 else 0

    sections = 3 + round(7 * ramp) + 2 * hard - easy
    pieces_low = 4 + round(2 * ramp)
    pieces = [pieces_low, pieces_low + 3 + round(2 * ramp)]  # [low, high): high exclusive
    if level < 3:
        black = [0, 1]  # the first levels have no deadly parts
    else:
        black_low = 0 if ramp < 0.3 else 1 if ramp < 0.8 else 2
        black = [black_low, min(black_low + 2 + hard, 4)]  # [low, high): at most 3 deadly parts
    speed = [round(60 + 80 * ramp), round(100 + 120 * ramp + 20 * hard)]  # degrees per second
    phase = [round(2.5 - 1.2 * ramp, 2), round(4.0 - 1.5 * ramp, 2)]  # seconds per turn direction
    coins = 20 + round(40 * ramp) + 10 * hard
    return [
        str(level),
        money(dollar_reward(level, ordinal)),
        str(coins),
        str(sections),
        "[%d,%d]" % tuple(pieces),
        "[%d,%d]" % tuple(black),
        "[%d,%d]" % tuple(speed),
        "[%s,%s]" % tuple("%g" % t for t in phase),
    ]


def stage_rows():
    ordinal = -1
    for level in range(STAGE_ROWS):
        if is_dollar_stage(level):
            ordinal += 1
        yield stage_row(level, max(ordinal, 0))


if __name__ == "__main__":
    write("14_releaseData.tsv", ["id", "adsCount", "coinReleaseSum", "dollarReleaseSum"], list(release_rows()))
    write("15_stageData.tsv",
          ["id", "dollarReward", "coinReward", "sectionNumber", "pieceRange", "blackNumber", "speedRange",
           "singleTime"], list(stage_rows()))
