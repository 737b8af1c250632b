// street-cricket: the game's executable. All the work is in the engine's App and the game's components.
#include "engine/app/app.h"
#include "engine/app/frame_driver.h"

int main(int argc, char** argv) { return engine::endOfRun(engine::runApp(argc, argv)); }
