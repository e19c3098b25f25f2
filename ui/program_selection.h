#pragma once
// Whether a list's selection is being changed by the program rather than clicked: the rows'
// handlers then do nothing. The main window owns it; whoever moves a selection itself holds a
// Scope around the move, which puts back what it found, so that such moves may nest.

class ProgramSelection {
public:
    class Scope {
    public:
        explicit Scope(ProgramSelection& selection) : selection_(selection), was_(selection.active_) {
            selection_.active_ = true;
        }
        ~Scope() { selection_.active_ = was_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ProgramSelection& selection_;
        bool was_;
    };

    bool Active() const { return active_; }

private:
    bool active_ = false;
};
