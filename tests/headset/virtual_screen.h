#pragma once

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

/// What the server shows of a window at that pixel, counted from its top left corner. Its screen has 24 bits a pixel.
glm::u8vec4 ShownPixel(void* display, unsigned long window, glm::ivec2 at);

/// An X server of the test's own, since OpenXR takes its OpenGL context from one. It sets `DISPLAY`.
class VirtualScreen {
public:
    VirtualScreen() {
        int ends[2] = {};
        if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
        const std::string reportTo = std::to_string(ends[1]);
        m_server = fork();
        if (m_server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execlp("Xvfb", "Xvfb", "-displayfd", reportTo.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                   "-noreset", nullptr);
            _exit(1);
        }
        close(ends[1]);
        std::string name = ":";
        for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
        close(ends[0]);
        if (name == ":") throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    ~VirtualScreen() {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }

    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

private:
    pid_t m_server = 0;
};
