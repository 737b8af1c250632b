// street-cricket: the game's executable. All the work is in the engine's App and the game's components.
#include "engine/app/app.h"

int main(int argc, char** argv) { return engine::runApp(argc, argv); }
