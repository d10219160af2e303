# What the bus scripts of this folder share: finding the program's objects
# on the accessibility bus and answering its size dialog.
import sys
import time

import pyatspi


def role(node):
    return node.getRoleName()


def find(root, predicate, depth=0):
    if root is None or depth > 30:
        return None
    try:
        if predicate(root):
            return root
        for child in root:
            found = find(child, predicate, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def wait_for(predicate, what, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "velmar":
                found = find(app, predicate)
                if found is not None:
                    return found
        time.sleep(0.2)
    sys.exit("not found on the bus: " + what)


def press_ok():
    ok = wait_for(lambda n: role(n) == "push button" and n.name == "OK" and
                  n.getState().contains(pyatspi.STATE_SHOWING), "the size dialog's OK")
    ok.queryAction().doAction(0)
