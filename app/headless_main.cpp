#include "app/headless_main.h"

#include "app/render.h"
#include "app/setting_check.h"

extern "C" int qvx_headless_main(int argc, char** argv) {
    return qvx::app::RunHeadless(qvx::app::ParseCommandLine({argv + 1, argv + argc}, qvx::app::CheckSetting),
                                 argc, argv);
}
