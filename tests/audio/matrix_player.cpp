// Plays a numbered signal through the ALSA back end's default device for the
// output matrix test: frame f carries f (see output_matrix.h). Usage:
//   audio_matrix_player RATE BUFFER_BYTES BUFFERS MILLISECONDS
// Says "playing" on standard output once started. Exit status 0 when it played
// until told to stop, 1 with the reason on standard error when the start failed
// or the output stopped by itself.

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "audio/alsa_backend.h"
#include "audio/audio_out.h"
#include "tests/audio/output_matrix.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: audio_matrix_player RATE BUFFER_BYTES BUFFERS MILLISECONDS\n");
        return 2;
    }
    qvx::audio::AlsaWaveBackend backend;
    qvx::audio::TAudioOut out(backend);
    out.SetStereo(true);
    out.SetFrameRate(std::atoi(argv[1]));
    out.SetBufferSize(std::atoi(argv[2]));
    out.SetNumBuffers(std::atoi(argv[3]));
    int64_t frame = 0;
    out.OnFillBuffer = [&frame](uint8_t* buffer, int32_t& size) {
        for (int32_t at = 0; at + matrix_test::kFrameBytes <= size; at += matrix_test::kFrameBytes)
            matrix_test::WriteFrame(buffer + at, frame++);
        return true;
    };
    bool stopping = false;
    out.OnStop = [&](void*) {
        if (!stopping) {
            std::fprintf(stderr, "stopped by itself: %s\n", out.ErrorMessage().c_str());
            app.exit(1);
        } else {
            app.exit(0);
        }
    };
    if (!out.Start()) {
        std::fprintf(stderr, "%s\n", out.ErrorMessage().c_str());
        return 1;
    }
    std::printf("playing\n");
    std::fflush(stdout);
    QTimer::singleShot(std::atoi(argv[4]), [&] {
        stopping = true;
        out.StopAtOnce();
    });
    return app.exec();
}
