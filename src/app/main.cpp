// The game's executable: hands the command line to the engine's runner with the game's content.
#include "app/GameContent.h"
#include "engine/AppRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    engine::AppRunner runner;
    runner.SetContentRegistration(app::RegisterGameContent);
    return runner.Main(argc, argv, std::cout, std::cerr);
}
