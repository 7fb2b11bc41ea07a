/*
 * Runs the registered recipes on an art directory and a manifest path, exiting with 2 for wrong
 * usage and 1 when anything throws a standard exception.
 */
#include <cstdio>
#include <exception>

#include "artgen/recipe/recipe.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ART_DIRECTORY MANIFEST\n", argv[0]);
        return 2;
    }
    try {
        artgen::RunRecipes(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
