#pragma once
// StageContent: a content folder (for --content-dir) with the shipped tables but fixture stage rows,
// so a whole-program test gets the levels it needs. A row is a stage row without its id; the last
// row is repeated to the end of the table the compiler wants.
#include <string>
#include <vector>

class TempDir;

// Compiles the tables into `dir`/content and returns that folder; a refused row fails the test.
std::string ContentWithStages(const TempDir& dir, const std::vector<std::string>& rows);
