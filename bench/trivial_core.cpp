// A peer of the headless start-up figures: a program that links the same QtCore
// library as qvx and makes a QCoreApplication, then ends. Beside a program without
// Qt (given no argument it returns at once), it shows what loading QtCore costs.
// Usage: trivial_core [core]
#include <QCoreApplication>

#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "core") != 0) return 0;
    QCoreApplication app(argc, argv);
    return 0;
}
