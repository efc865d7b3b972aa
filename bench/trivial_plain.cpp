// A peer of the headless start-up figures: a C++ program without Qt that ends at once.
int main() { return 0; }
