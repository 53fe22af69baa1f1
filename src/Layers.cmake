set(FERROLIN_APP_LAYERS Extensions Models Lib API Routing Views Controllers Modules Application
    ShareExtension)
