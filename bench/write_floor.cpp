// The write floor: writes BYTES bytes from memory into a new file in FOLDER as a
// render writes its file: the size reserved first, then 1 MiB pieces. With --durable
// each piece is also handed to the disk behind the writing, and the file flushed and
// renamed into place with its folder flushed after, as the export does when it
// replaces a file.
// Usage: write_floor BYTES FOLDER [--durable]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kPiece = 1 << 20;

bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: write_floor BYTES FOLDER [--durable]\n");
        return 2;
    }
    const size_t bytes = std::strtoull(argv[1], nullptr, 10);
    const std::string folder = argv[2];
    const bool durable = argc > 3 && std::strcmp(argv[3], "--durable") == 0;
    std::vector<unsigned char> data(kPiece);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7 + 1);
    const std::string temporary = folder + "/.floor.tmp";
    const std::string target = folder + "/floor.wav";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return 1;
    (void)::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes));
    for (size_t done = 0; done < bytes; done += kPiece) {
        const size_t piece = std::min(kPiece, bytes - done);
        if (!WriteAll(fd, data.data(), piece)) return 1;
        if (durable)
            ::sync_file_range(fd, static_cast<off_t>(done), static_cast<off_t>(piece), SYNC_FILE_RANGE_WRITE);
    }
    if (durable && ::fsync(fd) != 0) return 1;
    if (::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) return 1;
    if (durable) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return 0;
}
