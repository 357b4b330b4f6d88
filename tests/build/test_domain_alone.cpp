// Made of every object of the domain libraries: that it links at all shows that no
// domain file needs the windows. It fails when Qt Widgets was loaded with it anyway, as
// it would be when a domain library linked Widgets without calling it.
#include <fstream>
#include <iostream>
#include <string>

int main() {
    std::ifstream maps("/proc/self/maps");
    if (!maps) {
        std::cerr << "cannot read /proc/self/maps\n";
        return 1;
    }
    bool core = false;
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libQt6Widgets") != std::string::npos) {
            std::cerr << "Qt Widgets is loaded: " << line << '\n';
            return 1;
        }
        core = core || line.find("libQt6Core") != std::string::npos;
    }
    // The domain's own libraries are there: the check reads the right list.
    if (!core) {
        std::cerr << "Qt Core is not loaded: the domain libraries were not linked\n";
        return 1;
    }
    std::cout << "the domain libraries link and load without Qt Widgets\n";
    return 0;
}
